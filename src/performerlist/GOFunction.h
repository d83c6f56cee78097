#pragma once
// A named draw function that can sit in a Groups list. The 3D view calls every function of the performer list's
// group "PLS" with the pass value -1 on each display pass.

#include "sets/GroupableObject.h"

#include <functional>
#include <string>
#include <utility>

class PerformerListSingleton;

class GOFunction : public GroupableObject {
public:
    using Function = std::function<void(PerformerListSingleton&, int pass)>;

    GOFunction(Function function, const std::string& name) : GroupableObject(name), m_function(std::move(function))
    {
    }

    void operator()(PerformerListSingleton& list, int pass) const
    {
        if (m_function)
            m_function(list, pass);
    }

private:
    Function m_function;
};
