#pragma once
// One place on a form: a position on the field and the number of the performer standing there (empty: free).
//
// A dot and the performer's record for the form's set and subset are kept in step: SetPerformer and PopPerformer
// tell the performer, SetPerformerName does not (for reordering on the same form). A name that no longer finds a
// performer is cleared at its next look-up.
//
// Archive form (class version 0, not tracked): the performer name (text), then the position as a pointer to
// FieldPosition. JSON: "performerId", then "position" [x, y, z] when the dot has a position.

#include "foundation/Vector.h"
#include "sets/Position.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>

class Form;
class Performer;

class Dot {
public:
    Dot() = default;
    explicit Dot(const std::shared_ptr<Form>& parent);
    Dot(const std::shared_ptr<Form>& parent, const VECTOR3& position);
    ~Dot();
    Dot(const Dot&) = delete;
    Dot& operator=(const Dot&) = delete;

    // Copies the performer name and the position (creating it when missing); not the parent link.
    void CopyFrom(const Dot& other);
    void SetParentForm(const std::shared_ptr<Form>& parent) { m_parent = parent; }
    std::shared_ptr<Form> GetParentForm() const { return m_parent.lock(); }

    bool HasPosition() const { return m_position != nullptr; }
    // (0, 0, 0) for a dot without position.
    VECTOR3 GetPosition() const;
    // Creates the position when missing.
    void SetPosition(const VECTOR3& position);

    // The performer of the stored name; a name that finds nobody is cleared.
    std::shared_ptr<Performer> GetPerformer();
    std::string GetPerformerName();
    // The stored name, without a look-up.
    const std::string& GetStoredName() const { return m_performerName; }
    void SetPerformer(const std::string& performerName);
    void PopPerformer(const std::string& formName);
    void SetPerformerName(const std::string& performerName) { m_performerName = performerName; }
    void SetFormNameOfPerformer(const std::string& formName);
    void MovePerformerToDot();

    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& value);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    std::string m_performerName;
    std::weak_ptr<Form> m_parent;
    std::unique_ptr<FieldPosition> m_position;
};

BOOST_CLASS_VERSION(Dot, 0)
BOOST_CLASS_TRACKING(Dot, boost::serialization::track_never)
