#pragma once
// The marching technique of a performer from a count on: straight leg, crab or bicycle.
//
// JSON (under "marchingTechnique"): "delay" (only when not 0), "style" (text of the code; reading also takes the
//   old misspelling "sraightLeg").
// Archive (class version 0): style (int), then the CountEvent base.

#include "setdata/CountEvent.h"

#include <boost/serialization/export.hpp>

// Marching styles of CEMarchingTechnique.
enum MarchingStyle : int {
    MARCH_STRAIGHT_LEG = 1720,
    MARCH_CRAB = 1721,
    MARCH_BICYCLE = 1722,
};

class CEMarchingTechnique : public CountEvent {
public:
    explicit CEMarchingTechnique(int style = MARCH_STRAIGHT_LEG);

    CEMarchingTechnique(const CEMarchingTechnique& other) = default;

    using CountEvent::operator==;
    CountEvent& operator=(const CountEvent& rhs) override;
    CEMarchingTechnique& operator=(const CEMarchingTechnique& rhs);
    void ImportJsonRapid(const rapidjson::Value& object) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    Ptr Clone() const override;
    wxString GetTypeName() const override { return "marchingTechnique"; }

    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }

    // "straightLeg", "crab", "bicycle"; empty for any other code.
    static wxString StyleToText(int style);
    // False (and the style untouched) for a text outside that list (and "sraightLeg").
    static bool StyleFromText(const wxString& text, int& style);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    int m_style;
};

BOOST_CLASS_VERSION(CEMarchingTechnique, 0)
BOOST_CLASS_EXPORT_KEY(CEMarchingTechnique)
