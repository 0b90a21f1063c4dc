#!/usr/bin/env python3
"""Keeps the WM_STATE property of the top-level windows of a display without a window manager.

Wine's X11 driver hands a captioned or activated window to the window manager and, before
it hides that window, waits for the manager to have marked it shown (WM_STATE
NormalState); before it shows it again, for the mark "withdrawn". On a bare Xvfb nobody
sets the mark, so each such hide or show waits out Wine's timeout of two seconds. This
program sets the mark as a manager would, on every map and unmap of a top-level window,
and does nothing else: no placement, frames or focus, so windows behave as before.

It exits at once when the display has a window manager or another copy of itself, and
when the display ends. Usage: wm_state_keeper.py (on $DISPLAY); prints nothing.
"""
import ctypes
import sys

MAP_NOTIFY = 19
UNMAP_NOTIFY = 18
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
PROP_MODE_REPLACE = 0
WITHDRAWN_STATE = 0
NORMAL_STATE = 1

PTR, LONG, ULONG = ctypes.c_void_p, ctypes.c_long, ctypes.c_ulong
INT, UINT = ctypes.c_int, ctypes.c_uint


class StructureEvent(ctypes.Structure):
    # The common head of XMapEvent and XUnmapEvent; `flag` is override_redirect in the
    # one and from_configure in the other.
    _fields_ = [
        ("type", INT),
        ("serial", ULONG),
        ("send_event", INT),
        ("display", PTR),
        ("event", ULONG),
        ("window", ULONG),
        ("flag", INT),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", INT), ("structure", StructureEvent), ("pad", LONG * 24)]


# Xlib's functions used here: (name, result type, argument types).
ERROR_HANDLER_TYPE = ctypes.CFUNCTYPE(INT, PTR, PTR)
XLIB_FUNCTIONS = [
    ("XOpenDisplay", PTR, [ctypes.c_char_p]),
    ("XDefaultRootWindow", ULONG, [PTR]),
    ("XDefaultScreen", INT, [PTR]),
    ("XInternAtom", ULONG, [PTR, ctypes.c_char_p, INT]),
    ("XGetSelectionOwner", ULONG, [PTR, ULONG]),
    ("XSetSelectionOwner", INT, [PTR, ULONG, ULONG, ULONG]),
    ("XCreateSimpleWindow", ULONG, [PTR, ULONG, INT, INT, UINT, UINT, UINT, ULONG, ULONG]),
    ("XGetWindowProperty", INT, [PTR, ULONG, ULONG, LONG, LONG, INT, ULONG, ctypes.POINTER(ULONG),
                                 ctypes.POINTER(INT), ctypes.POINTER(ULONG), ctypes.POINTER(ULONG),
                                 ctypes.POINTER(PTR)]),
    ("XFree", INT, [PTR]),
    ("XSetErrorHandler", PTR, [ERROR_HANDLER_TYPE]),
    ("XSelectInput", INT, [PTR, ULONG, LONG]),
    ("XChangeProperty", INT, [PTR, ULONG, ULONG, ULONG, INT, INT, PTR, INT]),
    ("XNextEvent", INT, [PTR, ctypes.POINTER(XEvent)]),
    ("XFlush", INT, [PTR]),
    ("XSync", INT, [PTR, INT]),
]


def load_xlib():
    try:
        xlib = ctypes.CDLL("libX11.so.6")
    except OSError:
        return None
    for name, result, arguments in XLIB_FUNCTIONS:
        function = getattr(xlib, name)
        function.restype, function.argtypes = result, arguments
    return xlib


def root_has_property(xlib, display, root, name):
    atom = xlib.XInternAtom(display, name, 1)
    if not atom:
        return False
    kind, form, count, left, data = ULONG(), INT(), ULONG(), ULONG(), PTR()
    xlib.XGetWindowProperty(display, root, atom, 0, 1, 0, 0, ctypes.byref(kind), ctypes.byref(form),
                            ctypes.byref(count), ctypes.byref(left), ctypes.byref(data))
    if data.value:
        xlib.XFree(data)
    return kind.value != 0


def has_window_manager(xlib, display, root):
    manager_selection = xlib.XInternAtom(display, b"WM_S%d" % xlib.XDefaultScreen(display), 0)
    return bool(xlib.XGetSelectionOwner(display, manager_selection)) or \
        root_has_property(xlib, display, root, b"_NET_SUPPORTING_WM_CHECK")


def claim_display(xlib, display, root):
    """Owns a selection named after this program, so that one copy runs a display."""
    selection = xlib.XInternAtom(display, b"_TESSAROXA_WM_STATE_KEEPER", 0)
    if xlib.XGetSelectionOwner(display, selection):
        return False
    owner = xlib.XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0)
    xlib.XSetSelectionOwner(display, selection, owner, 0)
    return xlib.XGetSelectionOwner(display, selection) == owner


# A window may be gone by the time its mark is set: such errors are expected, not fatal.
ERROR_HANDLER = ERROR_HANDLER_TYPE(lambda display, error: 0)


def keep_states(xlib, display, root):
    wm_state = xlib.XInternAtom(display, b"WM_STATE", 0)
    xlib.XSetErrorHandler(ERROR_HANDLER)
    xlib.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XSync(display, 0)
    event = XEvent()
    while True:
        xlib.XNextEvent(display, ctypes.byref(event))  # Xlib ends the process with the display
        head = event.structure
        if head.event != root:
            continue
        if event.type == MAP_NOTIFY and not head.flag:
            state = NORMAL_STATE
        elif event.type == UNMAP_NOTIFY:
            state = WITHDRAWN_STATE
        else:
            continue
        value = (LONG * 2)(state, 0)  # the state and no icon window
        xlib.XChangeProperty(display, head.window, wm_state, wm_state, 32, PROP_MODE_REPLACE,
                             value, 2)
        xlib.XFlush(display)


def main():
    xlib = load_xlib()
    display = xlib.XOpenDisplay(None) if xlib else None
    if not display:
        return 0
    root = xlib.XDefaultRootWindow(display)
    if has_window_manager(xlib, display, root) or not claim_display(xlib, display, root):
        return 0
    keep_states(xlib, display, root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
