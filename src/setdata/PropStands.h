#pragma once
// Stands along both sidelines.

#include "setdata/PropSet.h"

class PropStands : public PropSet {
public:
    PropStands();
    // The stands model at (0, -16, 0) turned -90 and at (0, 16, 0) turned 90, in the normal render mode.
    void Draw(int renderMode) override;

private:
    std::unique_ptr<Prop> m_stands;
};
