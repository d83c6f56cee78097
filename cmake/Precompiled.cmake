# Headers that nearly every translation unit reaches (the toolkit, Boost's archive machinery, RapidJSON and the
# standard library). They are parsed once per target through a precompiled header; the library and the tests
# share the list, the tests add the test framework.
set(QUORVANT_PCH_HEADERS
  <wx/wxprec.h> <wx/wx.h> <wx/filename.h> <wx/datetime.h> <wx/stream.h>
  <boost/archive/text_oarchive.hpp> <boost/archive/text_iarchive.hpp>
  <boost/archive/archive_exception.hpp>
  <boost/serialization/serialization.hpp> <boost/serialization/access.hpp>
  <boost/serialization/version.hpp> <boost/serialization/tracking.hpp>
  <boost/serialization/split_member.hpp> <boost/serialization/base_object.hpp>
  <boost/serialization/vector.hpp> <boost/serialization/string.hpp> <boost/serialization/list.hpp>
  <boost/serialization/export.hpp>
  <rapidjson/document.h> <rapidjson/writer.h> <rapidjson/prettywriter.h> <rapidjson/stringbuffer.h>
  <algorithm> <functional> <map> <memory> <sstream> <string> <vector>)
