#pragma once
// The primary and secondary focus of a subset: the names of the performers, instruments or groups the audience
// should watch, or "None", with the place of their two labels on the timeline (layout state, never stored).
//
// Archive form (class version 1, never tracked): focus1, focus2 as plain archived byte strings.
// Version 0 also held a pointer to the owning subset, which is read and dropped: the owner links itself.
// JSON form: {"focus1": string, "focus2": string}.

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/string.h>

class Subset;

// The control ids of the focus choices of the set panel and the timeline.
enum FocusControlId { ID_FOCUS_PRIMARY = 1208, ID_FOCUS_SECONDARY = 1209 };

class PerformerFocus {
public:
    PerformerFocus() = default;
    PerformerFocus(const PerformerFocus& other) : focus1(other.focus1), focus2(other.focus2) {}
    // Copies the two names only: the back link and the label layout stay.
    PerformerFocus& operator=(const PerformerFocus& other)
    {
        focus1 = other.focus1;
        focus2 = other.focus2;
        return *this;
    }

    void SetSubset(Subset* owner) { subset = owner; }
    Subset* GetSubset() const { return subset; }

    // 1208 sets the primary focus, 1209 the secondary; any other id changes nothing.
    void SetFocus(int controlId, const wxString& name);

    // The name that means no focus. It is stored as it stands in every language; the user reads it translated.
    static const char* const kNone;
    // A stored focus name as the user reads it.
    static wxString Shown(const wxString& name);
    // The stored name of the row of a focus choice, whose first row is always the one that means no focus.
    static wxString Stored(int row, const wxString& shown);
    // The timeline's section of the subset, from sectionStart to sectionEnd.
    void SetLabelExtent(int sectionStart, int sectionEnd);

    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& object);

    int labelLeft = 0;
    int labelRight = 0;
    int labelWidth = 5;
    Subset* subset = nullptr;
    wxString focus1 = "None";
    wxString focus2 = "None";

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(PerformerFocus, 1)
BOOST_CLASS_TRACKING(PerformerFocus, boost::serialization::track_never)
