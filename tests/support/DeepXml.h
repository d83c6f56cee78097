#pragma once
// A well-formed XML document nested a hundred thousand deep under its root: a few kilobytes (about one compressed)
// that overflowed the stack of every recursive tree and walker before the depth was bounded.

#include <string>

namespace qvt::test {

inline std::string DeepXml(const std::string& root, int depth = 100000)
{
    std::string text = "<" + root + ">";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</" + root + ">";
}

}  // namespace qvt::test
