#include "foundation/BoostArchive.h"

#include <boost/archive/basic_archive.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>
#include <boost/serialization/extended_type_info.hpp>
#include <boost/serialization/void_cast.hpp>
#include <wx/intl.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <type_traits>

namespace boost {
namespace archive {
namespace detail {
template class archive_serializer_map<qvt::TextIArchive>;
}  // namespace detail
template class basic_text_iarchive<qvt::TextIArchive>;
template class text_iarchive_impl<qvt::TextIArchive>;
}  // namespace archive
}  // namespace boost

namespace qvt {

namespace {

using boost::archive::archive_exception;

const char kSignature[] = "serialization::archive";

// Lengths up to this are read without asking the stream where it stands: allocating them is harmless, and most
// texts of a file are short.
constexpr std::size_t kUncheckedLength = 4096;

[[noreturn]] void Refuse(archive_exception::exception_code code, const char* detail = nullptr)
{
    boost::serialization::throw_exception(archive_exception(code, detail));
}

std::map<const boost::serialization::extended_type_info*, unsigned int>& ReadableVersions()
{
    static std::map<const boost::serialization::extended_type_info*, unsigned int> versions;
    return versions;
}

// Whether an object of class `from` can stand where a pointer to `to` is read (the same class or one derived from
// it). Boost checks only after it has read the whole object, and then leaks it.
bool Receives(const boost::serialization::extended_type_info* to, const boost::archive::detail::basic_iserializer& from)
{
    if (!to || &from.get_eti() == to)
        return true;
    static const char probe = 0;
    return boost::serialization::void_upcast(from.get_eti(), *to, &probe) != nullptr;
}

unsigned int CheckedHeader(std::istream& is)
{
    return ReadArchiveHeader(is);
}

}  // namespace

std::ostream& WriteArchiveHeader(std::ostream& os)
{
    os << std::strlen(kSignature) << ' ' << kSignature << ' ' << kArchiveLibraryVersion << ' ';
    if (os.fail())
        Refuse(archive_exception::output_stream_error);
    return os;
}

unsigned int ReadArchiveHeader(std::istream& is)
{
    std::size_t length = 0;
    is >> length;
    if (is.fail())
        Refuse(archive_exception::input_stream_error);
    if (length != std::strlen(kSignature))
        Refuse(archive_exception::invalid_signature);
    if (is.get() != ' ')
        Refuse(archive_exception::invalid_signature);
    std::string signature(length, '\0');
    is.read(&signature[0], static_cast<std::streamsize>(length));
    if (is.fail() || signature != kSignature)
        Refuse(archive_exception::invalid_signature);

    unsigned int version = 0;
    is >> version;
    if (is.fail())
        Refuse(archive_exception::input_stream_error);
    // No library writes version 0: such a header is no archive's. A later one is a newer program's.
    if (version == 0)
        Refuse(archive_exception::invalid_signature);
    if (version > kArchiveLibraryVersion)
        Refuse(archive_exception::unsupported_version);
    return version;
}

void AllowReadingClassVersion(const boost::serialization::extended_type_info& eti, unsigned int newest)
{
    ReadableVersions()[&eti] = newest;
}

bool IsNewerVersionError(const archive_exception& e)
{
    return e.code == archive_exception::unsupported_class_version ||
           e.code == archive_exception::unsupported_version;
}

wxString NewerVersionMessage()
{
    return _("The file you are trying to open is from a newer version of Quorvant.") + "\n" +
           _("To open this file you must update to a newer version.") + "\n" +
           _("Please visit the Quorvant web site to download the latest version.");
}

TextOArchive::TextOArchive(std::ostream& os)
    : boost::archive::text_oarchive(WriteArchiveHeader(os), boost::archive::no_header)
{
}

TextIArchive::TextIArchive(std::istream& is) : TextIArchive(is, CheckedHeader(is)) {}

TextIArchive::TextIArchive(std::istream& is, unsigned int fileVersion)
    : Base(is, boost::archive::no_header), m_fileLibraryVersion(fileVersion)
{
    // Older libraries laid some items out differently; let Boost read those as it knows how.
    const unsigned int own = static_cast<unsigned int>(boost::archive::BOOST_ARCHIVE_VERSION());
    if (fileVersion < own)
        set_library_version(boost::archive::library_version_type(fileVersion));

    const std::streampos start = is.tellg();
    if (start != std::streampos(-1) && is.seekg(0, std::ios::end)) {
        const std::streampos end = is.tellg();
        is.seekg(start);
        if (end != std::streampos(-1) && is.good()) {
            m_endPosition = static_cast<std::size_t>(end);
            m_seekable = true;
        }
    }
    is.clear(is.rdstate() & ~std::ios::failbit);
}

TextIArchive::~TextIArchive() = default;

// ---- Lengths ------------------------------------------------------------------------------------------------

std::size_t TextIArchive::ReadPosition()
{
    const std::streampos position = is.tellg();
    if (position == std::streampos(-1))
        return m_endPosition;  // a failed stream has nothing left to give
    return static_cast<std::size_t>(position);
}

std::size_t TextIArchive::BytesLeft()
{
    if (!m_seekable)
        return std::numeric_limits<std::size_t>::max();
    const std::size_t position = ReadPosition();
    return position < m_endPosition ? m_endPosition - position : 0;
}

void TextIArchive::CheckLength(std::size_t length)
{
    if (length > kUncheckedLength && length > BytesLeft())
        Refuse(archive_exception::input_stream_error, "a length beyond the end of the file");
}

void TextIArchive::CheckCount(long long count)
{
    if (count < 0)
        Refuse(archive_exception::input_stream_error, "a negative count");
    CheckLength(static_cast<std::size_t>(count));
}

void TextIArchive::load(std::string& s)
{
    std::size_t size = 0;
    *this >> size;
    is.get();  // the space between the length and the bytes
    CheckLength(size);
    s.resize(size);
    if (size > 0 && !is.read(&s[0], static_cast<std::streamsize>(size)))
        Refuse(archive_exception::input_stream_error);
}

// The program stores no C strings or wide texts; a file that claims one is refused rather than read into a
// buffer of unknown size.
void TextIArchive::load(char* /*s*/)
{
    Refuse(archive_exception::invalid_class_name, "a C string");
}

void TextIArchive::load(wchar_t* /*s*/)
{
    Refuse(archive_exception::invalid_class_name, "a wide C string");
}

void TextIArchive::load(std::wstring& /*s*/)
{
    Refuse(archive_exception::invalid_class_name, "a wide text");
}

namespace {

// White space as the stream's classic locale knows it.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The get area of a stream buffer, walked by the scanner below without a call per character.
class GetArea : public std::streambuf {
public:
    static char* Next(std::streambuf& buffer) { return (buffer.*&GetArea::gptr)(); }
    static char* End(std::streambuf& buffer) { return (buffer.*&GetArea::egptr)(); }
    static void Advance(std::streambuf& buffer, std::size_t count)
    {
        (buffer.*&GetArea::gbump)(static_cast<int>(count));
    }
};

// Takes the characters at the read position of the buffer while `take(c, index)` accepts them, at most `limit`,
// and answers how many it took; sets the stream's eofbit when the input ends before a character is refused.
template <class Take>
std::size_t Scan(std::istream& is, std::streambuf& buffer, std::size_t limit, Take take)
{
    using Traits = std::char_traits<char>;
    std::size_t taken = 0;
    while (taken < limit) {
        const char* next = GetArea::Next(buffer);
        const char* end = GetArea::End(buffer);
        if (next == end) {
            const Traits::int_type c = buffer.sgetc();
            if (Traits::eq_int_type(c, Traits::eof())) {
                is.setstate(std::ios::eofbit);
                break;
            }
            next = GetArea::Next(buffer);
            end = GetArea::End(buffer);
            if (next == end) {
                // A buffer without a get area hands out one character at a time.
                if (!take(Traits::to_char_type(c), taken))
                    break;
                buffer.sbumpc();
                ++taken;
                continue;
            }
        }
        const std::size_t room = std::min(limit - taken, static_cast<std::size_t>(end - next));
        std::size_t count = 0;
        while (count < room && take(next[count], taken + count))
            ++count;
        GetArea::Advance(buffer, count);
        taken += count;
        if (count < room || next + count < end)
            break;
    }
    return taken;
}

}  // namespace

std::size_t TextIArchive::ReadNumberText(char* text, std::size_t capacity, NumberKind kind)
{
    std::streambuf* buffer = is.rdbuf();
    if (!is.good() || !buffer)
        return 0;
    Scan(is, *buffer, std::numeric_limits<std::size_t>::max(), [](char c, std::size_t) { return IsSpace(c); });
    if (!is.good())
        return 0;
    return Scan(is, *buffer, capacity, [text, kind](char c, std::size_t index) {
        const bool sign = c == '+' || c == '-';
        const bool accepted = IsDigit(c) || (kind == NumberKind::Real ? sign || c == '.' || c == 'e' || c == 'E'
                                                                      : index == 0 && sign);
        if (accepted)
            text[index] = c;
        return accepted;
    });
}

namespace {

// The stream's own reading takes a leading "+" and nothing else beside the number; neither "nan" nor "inf".
template <class Real>
bool ParseReal(const char* text, std::size_t length, Real& value)
{
    if (length > 0 && text[0] == '+') {
        ++text;
        --length;
        if (length > 0 && (text[0] == '-' || text[0] == '+'))
            return false;
    }
    const auto result = std::from_chars(text, text + length, value);
    return length > 0 && result.ec == std::errc() && result.ptr == text + length;
}

}  // namespace

template <class Real>
void TextIArchive::LoadReal(Real& t)
{
    // A number as long as the buffer is longer than any this program writes, so damage.
    char text[64];
    const std::size_t length = ReadNumberText(text, sizeof text, NumberKind::Real);
    if (length == sizeof text || !ParseReal(text, length, t))
        Refuse(archive_exception::input_stream_error);
}

void TextIArchive::load(float& t)
{
    LoadReal(t);
}

void TextIArchive::load(double& t)
{
    LoadReal(t);
}

namespace {

// As the stream reads an integer: a signed one must fit its type; an unsigned one takes a "-" as the C library
// does (the magnitude must fit, the value wraps).
template <class Integer>
bool ParseInteger(const char* text, std::size_t length, Integer& value)
{
    const bool negative = length > 0 && text[0] == '-';
    if (length > 0 && (text[0] == '-' || text[0] == '+')) {
        ++text;
        --length;
    }
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(text, text + length, magnitude);
    if (length == 0 || result.ec != std::errc() || result.ptr != text + length)
        return false;
    using Unsigned = std::make_unsigned_t<Integer>;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<Integer>::max());
    const bool isMinimum = std::is_signed_v<Integer> && negative && magnitude == kMax + 1;
    if (magnitude > kMax && !isMinimum)
        return false;
    value = negative ? static_cast<Integer>(Unsigned(0) - static_cast<Unsigned>(magnitude))
                     : static_cast<Integer>(magnitude);
    return true;
}

}  // namespace

template <class Integer>
void TextIArchive::LoadInteger(Integer& t)
{
    // Longer than any integer this program writes, leading zeros and all: damage.
    char text[64];
    const std::size_t length = ReadNumberText(text, sizeof text, NumberKind::Integer);
    if (length == sizeof text || !ParseInteger(text, length, t))
        Refuse(archive_exception::input_stream_error);
}

void TextIArchive::load(short& t)
{
    LoadInteger(t);
}

void TextIArchive::load(unsigned short& t)
{
    LoadInteger(t);
}

void TextIArchive::load(int& t)
{
    LoadInteger(t);
}

void TextIArchive::load(unsigned int& t)
{
    LoadInteger(t);
}

void TextIArchive::load(long& t)
{
    LoadInteger(t);
}

void TextIArchive::load(unsigned long& t)
{
    LoadInteger(t);
}

void TextIArchive::load(long long& t)
{
    LoadInteger(t);
}

void TextIArchive::load(unsigned long long& t)
{
    LoadInteger(t);
}

// The stream reads a truth value as a long that must be 0 or 1.
void TextIArchive::load(bool& t)
{
    long value = 0;
    LoadInteger(value);
    if (value != 0 && value != 1)
        Refuse(archive_exception::input_stream_error);
    t = value == 1;
}

void TextIArchive::load(boost::archive::version_type& t)
{
    unsigned int value = 0;
    LoadInteger(value);
    t = boost::archive::version_type(value);
}

void TextIArchive::load(boost::serialization::item_version_type& t)
{
    unsigned int value = 0;
    LoadInteger(value);
    t = boost::serialization::item_version_type(value);
}

// The counters below are read as the stream reads the integer each of them holds.
void TextIArchive::load(boost::archive::class_id_type& t)
{
    LoadInteger(static_cast<std::int_least16_t&>(t));
}

void TextIArchive::load(boost::archive::object_id_type& t)
{
    LoadInteger(static_cast<std::uint_least32_t&>(t));
}

void TextIArchive::load(boost::archive::tracking_type& t)
{
    load(static_cast<bool&>(t));
}

void TextIArchive::load(boost::serialization::collection_size_type& t)
{
    LoadInteger(static_cast<std::size_t&>(t));
}

void TextIArchive::load_override(boost::serialization::collection_size_type& t)
{
    Base::load_override(t);
    CheckLength(static_cast<std::size_t>(t));
}

// ---- Classes and objects ------------------------------------------------------------------------------------

namespace {

std::size_t FirstSlot(const void* address, std::size_t mask)
{
    return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(address) * 0x9E3779B97F4A7C15ull >> 40) & mask;
}

}  // namespace

int TextIArchive::FindClassByAddress(const basic_iserializer* bis) const
{
    if (m_classIdsByAddress.empty())
        return -1;
    const std::size_t mask = m_classIdsByAddress.size() - 1;
    for (std::size_t slot = FirstSlot(bis, mask);; slot = (slot + 1) & mask) {
        const AddressSlot& entry = m_classIdsByAddress[slot];
        if (entry.reader == bis)
            return entry.id;
        if (!entry.reader)
            return -1;
    }
}

void TextIArchive::AddClassAddress(const basic_iserializer* bis, int id)
{
    // Kept at most half full, so that a search ends at an empty slot soon.
    if (2 * (m_addressCount + 1) > m_classIdsByAddress.size()) {
        std::vector<AddressSlot> entries(std::max<std::size_t>(64, 2 * m_classIdsByAddress.size()));
        entries.swap(m_classIdsByAddress);
        m_addressCount = 0;
        for (const AddressSlot& entry : entries)
            if (entry.reader)
                AddClassAddress(entry.reader, entry.id);
    }
    const std::size_t mask = m_classIdsByAddress.size() - 1;
    std::size_t slot = FirstSlot(bis, mask);
    while (m_classIdsByAddress[slot].reader)
        slot = (slot + 1) & mask;
    m_classIdsByAddress[slot] = AddressSlot{bis, id};
    ++m_addressCount;
}

int TextIArchive::RegisterClass(const basic_iserializer& bis)
{
    const int known = FindClassByAddress(&bis);
    if (known >= 0)
        return known;
    const auto found = m_classIds.find(&bis);
    if (found != m_classIds.end()) {
        AddClassAddress(&bis, found->second);
        return found->second;
    }
    const int id = static_cast<int>(m_classes.size());
    ClassState state;
    state.reader = &bis;
    m_classes.push_back(state);
    m_classIds.emplace(&bis, id);
    AddClassAddress(&bis, id);
    return id;
}

void TextIArchive::Expect(const basic_iserializer& bis, int id)
{
    m_expected.version = bis.version();
    const auto readable = ReadableVersions().find(&bis.get_eti());
    if (readable != ReadableVersions().end() && readable->second > m_expected.version)
        m_expected.version = readable->second;
    m_expected.name = bis.get_debug_info();
    m_expected.classId = id;
}

void TextIArchive::register_basic_serializer(const basic_iserializer& bis)
{
    RegisterClass(bis);
    Base::register_basic_serializer(bis);
}

void TextIArchive::load_object(void* t, const basic_iserializer& bis)
{
    // The body of the object a pointer is being read into: it has been built by now. The library reads it its own
    // way.
    const bool pointee = m_pointerFrame && t == *m_pointerFrame->slot;
    if (pointee)
        m_pointerFrame->constructed = true;
    const int id = RegisterClass(bis);
    const ClassState known = m_classes[static_cast<std::size_t>(id)];
    if (known.ready && !pointee) {
        // What the library does for an object of a class whose header it has read, but for the look-up of the
        // class by name and the list of object addresses, which serves only references to objects read
        // before: the id of a tracked object is read (and checked to be the next one), then the object.
        if (known.tracked) {
            boost::archive::object_id_type objectId;
            *this >> objectId;
        }
        bis.load_object_data(*this, t, known.fileVersion);
        return;
    }
    Expect(bis, id);
    Base::load_object(t, bis);
    // A class without a header in the file takes its tracking and version from the program.
    if (!bis.class_info()) {
        ClassState& state = m_classes[static_cast<std::size_t>(id)];
        state.tracked = bis.tracking(get_flags());
        state.fileVersion = bis.version();
        state.ready = true;
    }
}

const TextIArchive::basic_pointer_iserializer* TextIArchive::load_pointer(void*& t,
                                                                          const basic_pointer_iserializer* bpis,
                                                                          PointerFinder finder)
{
    const boost::serialization::extended_type_info* const outerType = m_pointerType;
    const basic_pointer_iserializer* const outerClass = m_pointerClass;
    const PointerFinder outerFinder = m_pointerFinder;
    const basic_iserializer* const outerPointee = m_pointee;
    PointerFrame* const outerFrame = m_pointerFrame;
    PointerFrame frame{&t, false};
    m_pointerType = m_nextPointerType ? m_nextPointerType : (bpis ? &bpis->get_eti() : nullptr);
    m_nextPointerType = nullptr;
    m_pointerClass = bpis;
    m_pointerFinder = finder;
    m_pointee = nullptr;
    m_pointerFrame = &frame;
    void* const before = t;
    const auto restore = [&] {
        m_pointerType = outerType;
        m_pointerClass = outerClass;
        m_pointerFinder = outerFinder;
        m_pointee = outerPointee;
        m_pointerFrame = outerFrame;
    };
    try {
        const basic_pointer_iserializer* loaded = Base::load_pointer(t, bpis, finder);
        restore();
        return loaded;
    } catch (...) {
        // The library made the object and handed it to the pointer before reading it; nobody owns it yet. It
        // is destroyed when it was built, its memory only given back when the read failed before that.
        if (t != before && t) {
            if (frame.constructed && m_pointee)
                m_pointee->destroy(t);
            else
                ::operator delete(t);
        }
        if (t != before)
            t = nullptr;
        restore();
        throw;
    }
}

// A pointer's class: -1 for a null pointer, one read before, or the next new one.
void TextIArchive::load_override(boost::archive::class_id_type& t)
{
    Base::load_override(t);
    m_newClassId = -1;
    const int id = t;
    const int known = static_cast<int>(m_classes.size());
    if (id == -1)
        return;
    if (id < 0 || id > known)
        Refuse(archive_exception::unregistered_class, "a class id out of order");
    if (id < known) {
        const ClassState& state = m_classes[static_cast<std::size_t>(id)];
        const basic_iserializer& bis = *state.reader;
        if (!bis.get_bpis_ptr())
            Refuse(archive_exception::unregistered_class, "a pointer to a class never read through one");
        if (!Receives(m_pointerType, bis))
            Refuse(archive_exception::unregistered_class, "a pointer to an object of another class");
        // A class whose header is read has none to come.
        if (!state.ready)
            Expect(bis, id);
        m_pointee = &bis;
        return;
    }
    // A new class: named next when the pointer's class is abstract or polymorphic, else the pointer's own.
    if (!m_pointerClass || m_pointerClass->get_basic_serializer().is_polymorphic()) {
        m_newClassId = id;
        return;
    }
    TakeNewPointeeClass(m_pointerClass->get_basic_serializer());
}

void TextIArchive::load_override(boost::archive::class_name_type& t)
{
    Base::load_override(t);
    if (m_newClassId < 0)
        return;
    m_newClassId = -1;
    const char* key = t;
    const boost::serialization::extended_type_info* eti =
        key[0] != '\0' ? boost::serialization::extended_type_info::find(key) : nullptr;
    const basic_pointer_iserializer* found = eti && m_pointerFinder ? m_pointerFinder(*eti) : nullptr;
    if (!found)
        Refuse(archive_exception::unregistered_class, key);
    TakeNewPointeeClass(found->get_basic_serializer());
}

void TextIArchive::TakeNewPointeeClass(const basic_iserializer& bis)
{
    if (m_classIds.count(&bis) != 0)
        Refuse(archive_exception::unregistered_class, "a class read twice");
    if (!Receives(m_pointerType, bis))
        Refuse(archive_exception::unregistered_class, "a pointer to an object of another class");
    Expect(bis, RegisterClass(bis));
    m_pointee = &bis;
}

// The class header's tracking, which its version follows.
void TextIArchive::load_override(boost::archive::tracking_type& t)
{
    Base::load_override(t);
    m_headerTracking = t;
}

// The version closes a class header.
void TextIArchive::load_override(boost::archive::version_type& t)
{
    Base::load_override(t);
    const Expected expected = m_expected;
    m_expected = Expected();
    if (expected.name && static_cast<unsigned int>(t) > expected.version)
        Refuse(archive_exception::unsupported_class_version, expected.name);
    if (expected.classId >= 0) {
        ClassState& state = m_classes[static_cast<std::size_t>(expected.classId)];
        state.tracked = m_headerTracking;
        state.fileVersion = t;
        state.ready = true;
    }
}

// Objects are numbered in the order they are read; a number that is not the next one refers back to an object
// read before (or is damage).
void TextIArchive::load_override(boost::archive::object_id_type& t)
{
    Base::load_override(t);
    if (static_cast<std::size_t>(t) != m_objectCount)
        Refuse(archive_exception::invalid_class_name, "an object read twice");
    ++m_objectCount;
}

}  // namespace qvt
