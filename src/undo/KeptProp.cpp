/*
 * Holds a copy of a prop and exchanges it with a performer's, so a second SwapWith reverses the
 * first. At most one of the two pointers is set, and which one it is records the prop's kind.
 */
#include "undo/KeptProp.h"

#include "performers/Performer.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"

#include <utility>

namespace {

template <class P>
void SwapContents(P& live, P& stored)
{
    const P previous(live);
    live = stored;
    stored = previous;
}

} // namespace

KeptProp::KeptProp() = default;

KeptProp::KeptProp(const PropBase& prop)
{
    Keep(prop);
}

KeptProp::~KeptProp() = default;

void KeptProp::Keep(const PropBase& prop)
{
    m_prop.reset();
    m_multi.reset();
    if (prop.IsMulti())
        m_multi = std::make_unique<PropMulti>(static_cast<const PropMulti&>(prop));
    else
        m_prop = std::make_unique<Prop>(static_cast<const Prop&>(prop));
}

void KeptProp::CopyOnto(Performer& performer) const
{
    if (m_multi)
        performer.SetProp(std::make_unique<PropMulti>(*m_multi));
    else if (m_prop)
        performer.SetProp(std::make_unique<Prop>(*m_prop));
}

void KeptProp::SwapWith(Performer& performer)
{
    PropBase* live = performer.GetProp();
    if (!live || (!m_prop && !m_multi))
        return;
    if (live->IsMulti() && m_multi) {
        // Swapping contents leaves the performer's prop object in place, so pointers to it stay
        // good.
        SwapContents(static_cast<PropMulti&>(*live), *m_multi);
    } else if (!live->IsMulti() && m_prop) {
        SwapContents(static_cast<Prop&>(*live), *m_prop);
    } else {
        // Keep clears both pointers, so the kept prop is moved out first. The live prop must be
        // copied before SetProp replaces it.
        std::unique_ptr<Prop> prop = std::move(m_prop);
        std::unique_ptr<PropMulti> multi = std::move(m_multi);
        Keep(*live);
        if (multi)
            performer.SetProp(std::move(multi));
        else
            performer.SetProp(std::move(prop));
    }
}
