#pragma once
// Every XML document the program reads from a file (uniform materials, drum-set and flag packages, the figures'
// animation lists) is walked by expat first, without building anything, and loaded into the toolkit's tree only
// when it is well formed and nested no deeper than kMostXmlDepth. The toolkit's tree is built, walked and deleted
// by recursion: a document of a few kilobytes nested a hundred thousand deep would overflow the stack in any of
// them. The program's walkers of these trees may recurse, since the depth is bounded here.

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qvt {

// Far above the few levels any document of the program has.
constexpr int kMostXmlDepth = 256;
// XML files larger than this are refused unread.
constexpr std::size_t kMostXmlBytes = std::size_t(32) << 20;

// Why the bytes are no XML document the program loads ("it is nested deeper than 256 levels", "it is no well
// formed XML (line 3: ...)"); empty when they are one.
wxString CheckXmlDocument(const std::string& bytes);
// The UTF-8 document held in memory, after CheckXmlDocument. False, with the reason in `why` and the document
// left empty, when it is refused or the toolkit does not load it.
bool LoadXmlDocument(const std::string& bytes, wxXmlDocument& document, wxString* why = nullptr);
// The same for a file, read as a regular file of at most kMostXmlBytes (platform/RegularFile.h).
bool LoadXmlFile(const wxString& path, wxXmlDocument& document, wxString* why = nullptr);

// An element as the program's own readers of foreign formats see it (Cal3D's XML files, which may hold several
// top-level elements, as a header and then the body): its name, attributes, the text directly inside it, and
// its child elements.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;

    // The attribute's value; null when the element has none of that name.
    const std::string* Attribute(const std::string& attribute) const;
    // The first child of that name; null when there is none.
    const XmlElement* Child(const std::string& child) const;
};
// The elements of the bytes, every top-level one a child of `top` (whose name stays empty): the bytes are read as
// the content of one element, after their XML declaration. False, with the reason in `why`, for anything that is
// no well-formed XML or is nested deeper than kMostXmlDepth.
bool ReadXmlElements(const std::string& bytes, XmlElement& top, wxString* why = nullptr);

}  // namespace qvt
