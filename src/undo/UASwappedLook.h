#pragma once
// An undo step of an editor that keeps the edited object's look as a value (Look: built from the object, ApplyTo
// writes it back) and swaps it with the object's present look, so that one call undoes and the next redoes. The
// object is not owned; a null object does nothing.

#include "undo/UndoAction.h"

template <class Object, class Look>
class UASwappedLook : public UndoAction {
public:
    // The object as it is now.
    explicit UASwappedLook(Object* object) : m_object(object)
    {
        if (object)
            m_look = Look(*object);
    }

    void HandleUndo() override
    {
        if (!m_object)
            return;
        Look live(*m_object);
        m_look.ApplyTo(*m_object);
        m_look = live;
    }

private:
    Object* m_object;
    Look m_look;
};
