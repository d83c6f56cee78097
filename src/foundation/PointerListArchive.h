#pragma once
// An owned list of pointers in an archive, in the library's own form for a std::vector of pointers (the vector's
// class preamble, count, item version, then each pointer), read element by element: a damaged count cannot make
// the reader take memory for elements that are not in the file, and a list larger than maxCount is refused.
//
//   ar << qvt::PointerList<T>(list);  /  ar >> qvt::PointerList<T>(list, maxCount);
//
// A list of std::unique_ptr is written in the same form: SaveOwnedList(ar, list) / LoadOwnedList(ar, list, max).
//
// Any other std::vector, std::list or std::map is read the same way, capped, into a vector (or a list) of its
// items:
//   qvt::BoundedList<Item> read(items, maxCount);  ar >> read;
// Every place where the file holds one kind of collection must be read so: the library writes each class's
// preamble once per archive, at its first object. A vector of numbers has no preamble at all (the library lays
// such vectors out as plain objects), and neither has its BoundedList.

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace qvt {

template <class Archive, class T>
void SavePointerList(Archive& ar, const std::vector<T*>& list)
{
    const boost::serialization::collection_size_type count(list.size());
    ar << count;
    const boost::serialization::item_version_type itemVersion(boost::serialization::version<T*>::value);
    ar << itemVersion;
    for (T* const& item : list)
        ar << item;
}

// Reads what opens a collection in the library's form (its count, then the item version) and answers the count,
// refusing one above maxCount before anything is allocated for it.
template <class Archive>
std::size_t LoadCollectionCount(Archive& ar, std::size_t maxCount)
{
    boost::serialization::collection_size_type count;
    ar >> count;
    if (boost::archive::library_version_type(3) < ar.get_library_version()) {
        boost::serialization::item_version_type itemVersion(0);
        ar >> itemVersion;
    }
    if (count > maxCount)
        boost::serialization::throw_exception(
            boost::archive::archive_exception(boost::archive::archive_exception::array_size_too_short));
    return count;
}

// Appends the stored pointers to list (which owns them; an absent pointer is skipped). On an error the pointers
// read so far stay in list.
template <class Archive, class T>
void LoadPointerList(Archive& ar, std::vector<T*>& list, std::size_t maxCount)
{
    const std::size_t count = LoadCollectionCount(ar, maxCount);
    for (std::size_t i = 0; i < count; ++i) {
        T* item = nullptr;
        ar >> item;
        if (item)
            list.push_back(item);
    }
}

// Stands in the archive where the vector itself would: one class preamble (not tracked, version 0) per archive.
template <class T>
class PointerList {
public:
    explicit PointerList(const std::vector<T*>& list, std::size_t maxCount = 0)
        : m_list(const_cast<std::vector<T*>&>(list)), m_maxCount(maxCount)
    {
    }

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int /*version*/) const
    {
        SavePointerList(ar, m_list);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int /*version*/)
    {
        LoadPointerList(ar, m_list, m_maxCount);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::vector<T*>& m_list;  // only read when saving
    std::size_t m_maxCount;
};

namespace detail {
template <class Item>
void ReserveMore(std::vector<Item>& list, std::size_t count)
{
    list.reserve(list.size() + count);
}
template <class Container>
void ReserveMore(Container& /*list*/, std::size_t /*count*/)
{
}
}  // namespace detail

// Stands where a std::vector<Item> or std::list<Item> (or a std::map, whose layout is a list of pairs) would, as
// PointerList does, and appends to a std::vector or std::list of the items. Each item is appended before it is
// read, so on an error list holds every item read so far and the one being read (a pointer in it, if not yet
// read, is null). The room for the capped count is taken first, so no item moves while the list is read.
template <class Item, class Container = std::vector<Item>>
class BoundedList {
public:
    BoundedList(Container& list, std::size_t maxCount) : m_list(list), m_maxCount(maxCount) {}

private:
    friend class boost::serialization::access;
    // Only read: the lists are written by the library's own vector, list or map.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        const std::size_t count = LoadCollectionCount(ar, m_maxCount);
        detail::ReserveMore(m_list, count);
        for (std::size_t i = 0; i < count; ++i) {
            m_list.emplace_back();
            ar >> m_list.back();
        }
    }

    Container& m_list;
    std::size_t m_maxCount;
};

// Reads a collection the file holds as a std::vector or std::list of Item into list (replacing what it held),
// refusing more than maxCount items.
template <class Archive, class Container>
void LoadBoundedList(Archive& ar, Container& list, std::size_t maxCount)
{
    list.clear();
    BoundedList<typename Container::value_type, Container> read(list, maxCount);
    ar >> read;
}

// Writes the owned list (a vector of std::unique_ptr<T>, of the standard library or another) as PointerList<T>
// writes a list of the same pointers.
template <class Archive, class List>
void SaveOwnedList(Archive& ar, const List& list)
{
    using T = typename List::value_type::element_type;
    std::vector<T*> pointers;
    pointers.reserve(list.size());
    for (const std::unique_ptr<T>& item : list)
        pointers.push_back(item.get());
    ar << PointerList<T>(pointers);
}

// Appends the stored pointers to list (as SaveOwnedList), each owned as soon as it is read: on an error the items
// read so far stay in list.
template <class Archive, class List>
void LoadOwnedList(Archive& ar, List& list, std::size_t maxCount)
{
    using T = typename List::value_type::element_type;
    std::vector<T*> pointers;
    const auto adopt = [&]() {
        list.reserve(list.size() + pointers.size());
        for (T* item : pointers)
            list.emplace_back(item);
        pointers.clear();
    };
    try {
        PointerList<T> read(pointers, maxCount);
        ar >> read;
    } catch (...) {
        adopt();
        throw;
    }
    adopt();
}

}  // namespace qvt

namespace boost::serialization {
template <class T>
struct tracking_level<qvt::PointerList<T>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<track_never> type;
    BOOST_STATIC_CONSTANT(int, value = tracking_level::type::value);
};
template <class Item, class Container>
struct tracking_level<qvt::BoundedList<Item, Container>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<track_never> type;
    BOOST_STATIC_CONSTANT(int, value = tracking_level::type::value);
};
template <class Item, class Container>
struct implementation_level<qvt::BoundedList<Item, Container>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<std::is_arithmetic<Item>::value ? object_serializable : object_class_info> type;
    BOOST_STATIC_CONSTANT(int, value = implementation_level::type::value);
};
}  // namespace boost::serialization
