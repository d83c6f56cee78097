#pragma once
// The uniform a performer wears from a count on, by the uniform's name.
//
// JSON (under "uniformChange"): "delay" (only when not 0), "uniform".
// Archive (class version 0): the uniform name as a plain narrow string, then the CountEvent base.

#include "foundation/InternedText.h"
#include "setdata/CountEvent.h"

#include <boost/serialization/export.hpp>

class CEUniformChange : public CountEvent {
public:
    explicit CEUniformChange(const wxString& uniform = wxString(), float delay = 0.0f);

    CEUniformChange(const CEUniformChange& other) = default;

    using CountEvent::operator==;
    using CountEvent::operator!=;
    CountEvent& operator=(const CountEvent& rhs) override;
    CEUniformChange& operator=(const CEUniformChange& rhs);
    // Uniform name and the base members.
    bool operator==(const CEUniformChange& rhs) const;
    bool operator!=(const CEUniformChange& rhs) const { return !(*this == rhs); }
    void ImportJsonRapid(const rapidjson::Value& object) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    Ptr Clone() const override;
    wxString GetTypeName() const override { return "uniformChange"; }

    const wxString& GetUniform() const { return m_uniform.Get(); }
    void SetUniform(const wxString& uniform) { m_uniform = uniform; }

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    qvt::InternedText m_uniform;
};

BOOST_CLASS_VERSION(CEUniformChange, 0)
BOOST_CLASS_EXPORT_KEY(CEUniformChange)
