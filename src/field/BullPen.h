#pragma once
// The holding area behind the back sideline for performers that are not yet placed: rows of line forms (row 0
// nearest the field), each named after its row ("BullPen 0 Set 1 Subset 0", ...). The field state owns it.
//
// Archive form (class version 1): the rows in the library's vector form (a class record, the count, the element
// version 1, the elements). An empty bull pen is exactly the library's vector of shared line pointers. A row is
// written as the line form's own archive object: the line form is a polymorphic class without an export name,
// which the library cannot write through a pointer. Version 0 (plain pointers) is read in the same layout.

#include "foundation/PointExtents.h"

#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

class FormLine;
class Group;

class BullPen {
public:
    using Lines = std::vector<std::shared_ptr<FormLine>>;

    BullPen();
    ~BullPen();
    BullPen(const BullPen&) = delete;
    BullPen& operator=(const BullPen&) = delete;

    const Lines& GetForms() const { return m_lines; }
    int GetNumberOfForms() const { return static_cast<int>(m_lines.size()); }
    void AddForm(std::shared_ptr<FormLine> line);
    void Clear() { m_lines.clear(); }

    // A new row holding the group's performers (nothing when it holds none), then the housekeeping below.
    void InsertGroup(Group* group);
    // Takes the performer off the row of that name; without such a row the performer forgets the name.
    void RemovePerformerFromForm(const std::string& formName, const std::string& performerName);
    // Erases, from the last row to the first, every row on which no dot holds a performer.
    void prv_RemoveEmptyForms();
    // Stacks the rows behind the back sideline, from the field's left edge, 7.5 feet apart, 3 steps between
    // dots, and copies the set-1 positions and labels into every later set.
    void prv_LayoutForms();
    // Names row r "BullPen r Set 1 Subset 0".
    void prv_RenameForms();

    const PointExtents& GetExtents() const { return m_extents; }
    // The white area under the rows, 0.3 beyond them on every side (3D view; nothing without rows).
    void Draw(int renderMode) const;

    // Adds "forms" to parent: the JSON object of every row.
    void EmitJsonRapid(rapidjson::Value& parent, rapidjson::Document::AllocatorType& allocator) const;
    // Replaces the rows by the line forms read from "forms" (every element is read as a line form).
    void ImportJsonRapid(const rapidjson::Value& value);

private:
    // The extents over both ends of every row, where the rows stand now.
    void prv_MeasureRows();
    void prv_CopyToLaterSets() const;

    friend class boost::serialization::access;
    void save(boost::archive::text_oarchive& ar, const unsigned int version) const;
    void load(qvt::TextIArchive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    Lines m_lines;
    PointExtents m_extents;
};

BOOST_CLASS_VERSION(BullPen, 1)
