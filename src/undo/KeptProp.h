#pragma once
// A copy of a prop that an undo step keeps, of the prop's own kind (one prop or a combined prop of parts).

#include <memory>

class Performer;
class Prop;
class PropBase;
class PropMulti;

class KeptProp {
public:
    KeptProp();
    explicit KeptProp(const PropBase& prop);
    ~KeptProp();
    KeptProp(const KeptProp&) = delete;
    KeptProp& operator=(const KeptProp&) = delete;

    // Keeps a copy of the prop in place of the one kept so far.
    void Keep(const PropBase& prop);
    // A copy of the kept prop becomes the performer's prop.
    void CopyOnto(Performer& performer) const;
    // Trades places with the performer's prop: a prop of the same kind swaps its contents in place; one of the
    // other kind (a prop file of the other kind opened onto it) is kept, and the kept one becomes the performer's.
    // Nothing when the performer carries no prop.
    void SwapWith(Performer& performer);

private:
    std::unique_ptr<Prop> m_prop;
    std::unique_ptr<PropMulti> m_multi;
};
