#pragma once
// A full stadium: sides, ends and light towers.

#include "setdata/PropSet.h"

class PropStadium : public PropSet {
public:
    PropStadium();
    void Draw(int renderMode) override;

private:
    std::unique_ptr<Prop> m_side;
    std::unique_ptr<Prop> m_end;
    std::unique_ptr<Prop> m_lights;
};
