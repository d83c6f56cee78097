#pragma once
// A named draw function of the drill page, kept in the page's group "DrillPanel": called after the field is drawn
// with the panel and the context, in the field's canvas coordinates, clipped to the field area.

#include "sets/GroupableObject.h"

#include <functional>
#include <string>
#include <utility>

class DrillPanel;
class wxDC;

class DrillPanelGOFunction : public GroupableObject {
public:
    using Function = std::function<void(DrillPanel&, wxDC&)>;

    DrillPanelGOFunction(Function function, const std::string& name)
        : GroupableObject(name), m_function(std::move(function))
    {
    }

    void operator()(DrillPanel& panel, wxDC& dc) const
    {
        if (m_function)
            m_function(panel, dc);
    }

private:
    Function m_function;
};
