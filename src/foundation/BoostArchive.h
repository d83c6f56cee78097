#pragma once
// Text archives for every file the program writes with Boost.Serialization.
//
// The archive header is "22 serialization::archive <library version>". Files made by other builds carry library
// version 20; the Boost on this system writes its own (older) number. These adapters write the header with 20 and
// read any header whose version is at most 20, so files exchange both ways. What follows the header is the
// ordinary text-archive body, which is the same for library versions 18 to 20.
//
// Every file read goes through TextIArchive, which refuses what the library itself would take on trust:
// - a class version newer than the program's, for every class (Boost 1.74 has compiled its own check out); the
//   error is an archive_exception with code unsupported_class_version, naming the class;
// - a text, a collection or a count longer than the bytes left in the file, before anything is allocated;
// - an object made for a pointer whose read then fails is destroyed, and the pointer set to null: nothing owns it
//   yet, so it would leak (its class must stand being destroyed half read; lists of pointers are read with
//   PointerListArchive.h for that);
// - a class id or an object id that does not follow from what was read before (Boost indexes its tables with
//   them unchecked), a pointer to a class never read through pointers, and a reference to an object read
//   earlier: the program never writes one object twice, and an alias would be owned, and deleted, twice.
// Each refusal is an archive_exception, which the readers' file boundary turns into their own message.

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/extended_type_info.hpp>
#include <boost/serialization/type_info_implementation.hpp>
#include <wx/string.h>

#include <cstddef>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qvt {

constexpr unsigned int kArchiveLibraryVersion = 20;

// Writes "22 serialization::archive 20 " to the stream; the archive body follows.
std::ostream& WriteArchiveHeader(std::ostream& os);
// Reads and checks the header; throws boost::archive::archive_exception (invalid_signature, or
// unsupported_version for a library version above 20) when it is not one this program reads. Answers the stored
// library version.
unsigned int ReadArchiveHeader(std::istream& is);

// Whether a read failed because the file was written by a newer program: a newer library version in its header
// or a class version newer than this program's.
bool IsNewerVersionError(const boost::archive::archive_exception& e);
// What the user is told of such a file, in three lines: "The file you are trying to open is from a newer version
// of Quorvant.", "To open this file you must update to a newer version." and where to find it.
wxString NewerVersionMessage();

// A class whose files from other builds state versions above the one this program writes, for a layout it
// reads, declares the newest it reads with QVT_ARCHIVE_READS_VERSION_UP_TO(Class, newest) in its source.
void AllowReadingClassVersion(const boost::serialization::extended_type_info& eti, unsigned int newest);

template <class T>
struct ReadableClassVersion {
    explicit ReadableClassVersion(unsigned int newest)
    {
        AllowReadingClassVersion(
            boost::serialization::type_info_implementation<T>::type::get_const_instance(), newest);
    }
};

#define QVT_ARCHIVE_READS_VERSION_UP_TO(T, newest)                                                               \
    namespace {                                                                                                  \
    const qvt::ReadableClassVersion<T> s_readableClassVersion(newest);                                           \
    }

class TextOArchive : public boost::archive::text_oarchive {
public:
    explicit TextOArchive(std::ostream& os);
};

class TextIArchive : public boost::archive::text_iarchive_impl<TextIArchive> {
    using Base = boost::archive::text_iarchive_impl<TextIArchive>;
    using basic_iserializer = boost::archive::detail::basic_iserializer;
    using basic_pointer_iserializer = boost::archive::detail::basic_pointer_iserializer;
    using PointerFinder = const basic_pointer_iserializer* (*)(const boost::serialization::extended_type_info&);

    friend class boost::archive::detail::interface_iarchive<TextIArchive>;
    friend class boost::archive::detail::common_iarchive<TextIArchive>;
    friend class boost::archive::basic_text_iarchive<TextIArchive>;
    friend class boost::archive::text_iarchive_impl<TextIArchive>;
    friend class boost::archive::load_access;

public:
    explicit TextIArchive(std::istream& is);
    ~TextIArchive() override;

    // The library version stated in the file's header.
    unsigned int GetFileLibraryVersion() const { return m_fileLibraryVersion; }

    // Throws when a count read by the program's own code (not through a Boost collection) claims more items than
    // the bytes left in the file could hold; every item of a text archive takes at least one byte.
    void CheckCount(long long count);
    // The bytes from the read position to the end of the file.
    std::size_t BytesLeft();

    // Called by the library for every object, pointer and registration; each keeps the archive's own account of
    // the classes and objects read so far, which the ids in the file are checked against.
    void load_object(void* t, const basic_iserializer& bis);
    const basic_pointer_iserializer* load_pointer(void*& t, const basic_pointer_iserializer* bpis,
                                                  PointerFinder finder);
    void register_basic_serializer(const basic_iserializer& bis);

protected:
    using Base::load;
    void load(std::string& s);
    void load(char* s);
    void load(wchar_t* s);
    void load(std::wstring& s);
    // Numbers of a drill are most of its text: read here without the stream's formatted input, to the same value,
    // and refused where the stream's reading fails.
    void load(float& t);
    void load(double& t);
    void load(short& t);
    void load(unsigned short& t);
    void load(int& t);
    void load(unsigned int& t);
    void load(long& t);
    void load(unsigned long& t);
    void load(long long& t);
    void load(unsigned long long& t);
    // The same for truth values and the library's own counters (class and object ids, versions, tracking,
    // collection sizes), which the library reads with the stream's formatted input.
    void load(bool& t);
    void load(boost::archive::version_type& t);
    void load(boost::serialization::item_version_type& t);
    void load(boost::archive::class_id_type& t);
    void load(boost::archive::object_id_type& t);
    void load(boost::archive::tracking_type& t);
    void load(boost::serialization::collection_size_type& t);

    template <class T>
    void load_override(T& t)
    {
        Base::load_override(t);
    }
    // A pointer: the class it points to is noted for the check of the class the file puts there. The library
    // gives no reader for an abstract class, so the pointer's reader alone cannot tell.
    template <class T>
    void load_override(T*& t)
    {
        m_nextPointerType = &boost::serialization::type_info_implementation<T>::type::get_const_instance();
        Base::load_override(t);
        m_nextPointerType = nullptr;  // taken by load_pointer, unless the library read the pointer another way
    }
    void load_override(boost::archive::version_type& t);
    void load_override(boost::archive::class_id_type& t);
    void load_override(boost::archive::class_name_type& t);
    void load_override(boost::archive::object_id_type& t);
    void load_override(boost::archive::tracking_type& t);
    void load_override(boost::serialization::collection_size_type& t);

private:
    TextIArchive(std::istream& is, unsigned int fileVersion);

    struct SerializerLess {
        bool operator()(const basic_iserializer* a, const basic_iserializer* b) const { return *a < *b; }
    };
    // The class of the object whose header is read next, for the version check.
    struct Expected {
        unsigned int version = 0;
        const char* name = nullptr;
        int classId = -1;
    };
    // A class the archive has numbered (in the library's order), and what the file's header of the class said.
    // Once that header is read, the class's further objects are read here: the library would look the class up
    // by name for each of them.
    struct ClassState {
        const basic_iserializer* reader = nullptr;
        bool ready = false;
        bool tracked = false;
        unsigned int fileVersion = 0;
    };
    // Class ids by the reader's address, an open table that every object read asks.
    struct AddressSlot {
        const basic_iserializer* reader = nullptr;
        int id = -1;
    };

    int RegisterClass(const basic_iserializer& bis);
    int FindClassByAddress(const basic_iserializer* bis) const;
    void AddClassAddress(const basic_iserializer* bis, int id);
    // The class the file names for the pointer being read, new to the file: checked, registered and expected.
    void TakeNewPointeeClass(const basic_iserializer& bis);
    void Expect(const basic_iserializer& bis, int id);
    void CheckLength(std::size_t length);
    // The characters of the number that follows the white space at the read position (at most `capacity`): a real
    // number's digits, signs, point and exponent, or an integer's sign and digits.
    enum class NumberKind { Real, Integer };
    std::size_t ReadNumberText(char* text, std::size_t capacity, NumberKind kind);
    template <class Real>
    void LoadReal(Real& t);
    template <class Integer>
    void LoadInteger(Integer& t);
    std::size_t ReadPosition();

    unsigned int m_fileLibraryVersion;
    std::size_t m_endPosition = 0;
    bool m_seekable = false;
    std::vector<ClassState> m_classes;
    std::map<const basic_iserializer*, int, SerializerLess> m_classIds;
    // The same ids by the reader's address, asked first: the map above compares class names.
    std::vector<AddressSlot> m_classIdsByAddress;
    std::size_t m_addressCount = 0;
    std::size_t m_objectCount = 0;
    Expected m_expected;
    // The tracking stated by the class header being read; its version follows.
    bool m_headerTracking = false;
    // The pointer being loaded: its static class, its reader (null for an abstract class) and the library's
    // look-up of exported classes.
    const boost::serialization::extended_type_info* m_nextPointerType = nullptr;
    const boost::serialization::extended_type_info* m_pointerType = nullptr;
    const basic_pointer_iserializer* m_pointerClass = nullptr;
    PointerFinder m_pointerFinder = nullptr;
    // The class of the object the pointer being loaded receives, once the file has named it.
    const basic_iserializer* m_pointee = nullptr;
    // The pointer being loaded, and whether the library has built its object yet.
    struct PointerFrame {
        void** slot;
        bool constructed;
    };
    PointerFrame* m_pointerFrame = nullptr;
    int m_newClassId = -1;
};

}  // namespace qvt

BOOST_SERIALIZATION_REGISTER_ARCHIVE(qvt::TextIArchive)

// Files are read only through qvt::TextIArchive. Boost's own text_iarchive, which its header registers for every
// exported class, never reads one here: the exports skip it rather than build readers nobody calls.
namespace boost::archive::detail {
template <class Serializable>
struct _ptr_serialization_support<boost::archive::text_iarchive, Serializable> {
    typedef int type;
};
}  // namespace boost::archive::detail
