/*
 * Sorts input events by type into handler calls, dropping the handler's answer and ignoring other
 * types.
 */
#include "core/graphlistener.h"

bool iGraphListener::OnEvent(const SEvent& ev) {
    switch (ev.type) {
        case EVT_KEY: OnKeyEvent(ev); break;
        case EVT_MOUSE: OnMouseEvent(ev); break;
        case EVT_TOUCH: OnTouchEvent(ev); break;
        default: break;
    }
    return false;
}
