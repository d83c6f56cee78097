/*
 * Reads a figure's parts table, and the XML animation lists its lines refer to, into UniformPart
 * objects. ReadParts takes one key and value at a time and always fills the last element of the
 * vector, so the order of the lines decides which part a value belongs to. An animation list that
 * fails to load is logged and skipped, while a bad line ends the read.
 */
#include "figures/UniformPart.h"

#include "foundation/KeyValueLines.h"
#include "foundation/XmlDocument.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

// Null means the file did not load or has another root; the right root without ANIMATION elements
// gives an empty list, which is not a failure.
AnimationList LoadAnimationXML(const wxString& path, const wxString& rootName)
{
    wxXmlDocument document;
    if (!qvt::LoadXmlFile(path, document))  // a list that does not load is reported by the caller
        return nullptr;
    const wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != rootName)
        return nullptr;
    auto list = std::make_shared<std::vector<AnimationEntry>>();
    for (const wxXmlNode* node = root->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "ANIMATION")
            continue;
        AnimationEntry entry(node->GetAttribute("NAME", wxString()));
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
            const wxString text = child->GetNodeContent();
            if (child->GetName() == "ANIMATION_FILENAME") {
                entry.fileName = text;
            } else if (child->GetName() == "REPEAT") {
                entry.repeat = text == "true";
            } else if (child->GetName() == "FADEIN") {
                double fade = 0.0;
                // ToCDouble wants a decimal point in every locale and fails unless the whole text
                // is a number. With "0.3s" the entry keeps the fade-in it was made with and is
                // still added to the list.
                if (text.ToCDouble(&fade))
                    entry.fadeIn = static_cast<float>(fade);
                else
                    wxLogWarning("ModelGroup::LoadAnimationXML FADEIN value present in xml but couldn't be converted "
                                 "to double. FADEIN=%s",
                                 text);
            }
        }
        list->push_back(entry);
    }
    return list;
}

AnimationEntry* UniformPart::GetAnimation(const wxString& animationName)
{
    // The result points into the part's own vector, so it must not be kept across a change to
    // animations.
    for (AnimationEntry& entry : animations)
        if (entry.name == animationName)
            return &entry;
    return nullptr;
}

UniformPart::ReadResult UniformPart::ReadParts(std::istream& in, const wxString& listFolder,
                                               std::vector<UniformPart>& parts, int& faultLine)
{
    qvt::KeyValueReader reader(in, false);
    std::string keyText, valueText;
    for (;;) {
        const qvt::KeyValueReader::Step step = reader.Next(keyText, valueText);
        if (step == qvt::KeyValueReader::Step::End)
            return reader.ReadError() ? ReadResult::ReadError : ReadResult::Read;
        // Set for good lines too, so it tells of a fault only together with ReadResult::Syntax.
        faultLine = reader.LineNumber();
        if (step == qvt::KeyValueReader::Step::Syntax)
            return ReadResult::Syntax;
        const wxString value = wxString::FromUTF8(valueText.c_str());
        if (keyText == "Name") {
            UniformPart part;
            part.name = value;
            part.colour = wxColour(255, 255, 255);
            part.materialSet = 0;
            part.colourOff = true;
            parts.push_back(part);
            continue;
        }
        static const char* const kKeys[] = {"Id", "Accessory", "Mesh", "DefaultTexture", "Animations"};
        // Checked before the test for a part, so an unknown key is a syntax error even ahead of
        // the first Name.
        if (std::find(std::begin(kKeys), std::end(kKeys), keyText) == std::end(kKeys))
            return ReadResult::Syntax;
        if (parts.empty())
            continue;
        UniformPart& part = parts.back();
        if (keyText == "Id")
            part.id = static_cast<int>(std::strtol(valueText.c_str(), nullptr, 10));
        else if (keyText == "Accessory")
            part.accessory = value;
        else if (keyText == "Mesh")
            part.mesh = value;
        else if (keyText == "DefaultTexture")
            part.defaultTexture = value;
        else if (keyText == "Animations") {
            // Several Animations lines add up. GetAnimation returns the first match, so for a name
            // found in two lists the earlier line wins.
            const wxString path = listFolder + "/" + value;
            if (AnimationList list = LoadAnimationXML(path, "EQUIPMENT"))
                part.animations.insert(part.animations.end(), list->begin(), list->end());
            else
                wxLogError("ModelGroup::LoadUniformParts - Failed to load animations from file=%s", path);
        }
    }
}
