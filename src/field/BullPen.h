#pragma once
// The holding area behind the back sideline for performers that are not yet placed: rows of line forms (row 0
// nearest the field), each named after its row ("BullPen 0 Set 1 Subset 0", ...). The field state owns it.
//
// Archive form (class version 1): the vector of shared pointers to the line forms, in the library's vector and
// shared-pointer forms, each line in its own archive form; version 0 held plain line pointers. The line form
// supplies how its objects travel (SetLineArchiver); until it does, only an empty bull pen can be written and
// read, and a file with rows is refused with the archive library's error.

#include "foundation/PointExtents.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Form;

class BullPen {
public:
    using Lines = std::vector<std::shared_ptr<Form>>;

    // How the rows are written and read: the line form knows its concrete class and archive form.
    struct LineArchiver {
        std::function<void(boost::archive::text_oarchive&, const Lines&)> save;
        // The stored class version of the bull pen: 1 shared pointers, 0 plain pointers.
        std::function<void(boost::archive::text_iarchive&, Lines&, unsigned int bullPenVersion)> load;
    };
    static void SetLineArchiver(LineArchiver archiver);
    static bool HasLineArchiver();

    BullPen() = default;

    const Lines& GetForms() const { return m_lines; }
    int GetNumberOfForms() const { return static_cast<int>(m_lines.size()); }
    void AddForm(std::shared_ptr<Form> line);
    void Clear() { m_lines.clear(); }

    // Erases, from the last row to the first, every row on which no dot holds a performer.
    void prv_RemoveEmptyForms();
    // Names row r "BullPen r Set 1 Subset 0".
    void prv_RenameForms();

    const PointExtents& GetExtents() const { return m_extents; }

    // Adds "forms" to parent: the JSON object of every row.
    void EmitJsonRapid(rapidjson::Value& parent, rapidjson::Document::AllocatorType& allocator) const;
    // Replaces the rows by the line forms read from "forms" (every element is read as a line form).
    void ImportJsonRapid(const rapidjson::Value& value);

private:
    friend class boost::serialization::access;
    void save(boost::archive::text_oarchive& ar, const unsigned int version) const;
    void load(boost::archive::text_iarchive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    Lines m_lines;
    PointExtents m_extents;
};

BOOST_CLASS_VERSION(BullPen, 1)
