// The timeline's members of the two drill file forms, and finding the music file a drill names.
//
// Archive (class version 2, never tracked; the timeline is the last member of the drill file):
//   1 useMusicTempo (bool)                      all versions
//   2 an old list of int, dropped               versions 0 and 1
//   3 setTimes (vector of int, set 1 first)     all versions
//   4 music loaded (bool)                       version 1 and later
//   5 music path (plain byte string, 1252)      when field 4 is true
//   6 an old int, dropped                       version 1 only
//   7 musicStart (int ms)                       version 1 and later
// JSON: "productionData" holds "music": {"useMusicTempo": bool, "musicStart": int, "musicPath": string (only
// when the current production segment has one), "setTimes": [int...] (only when there are any)}. The sets'
// own "setTime" values are read afterwards and override the list entry by entry.

#include "timing/TimeAxis.h"

#include "foundation/Misc.h"
#include "foundation/PointerListArchive.h"
#include "foundation/ProgramServices.h"
#include "foundation/wxStringBoostSerialization.h"
#include "timing/DrillMediaCtrl.h"

#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstddef>
#include <string>

namespace {

// One time per set; the set list holds at most as many sets.
constexpr std::size_t kMostSetTimes = 100000;

wxString JoinPath(const wxString& folder, const wxString& name)
{
    return wxFileName(folder, name).GetFullPath();
}

// The music path of the open drill's production segment.
wxString SegmentMusicPath()
{
    const DrillSetListSingleton::SegmentLink* segment = DrillSetListSingleton::GetInstance()->GetSegmentLink();
    return segment ? segment->GetSegmentMusicPath() : wxString();
}

void SetSegmentMusicPath(const wxString& path)
{
    if (DrillSetListSingleton::SegmentLink* segment = DrillSetListSingleton::GetInstance()->GetSegmentLink())
        segment->SetSegmentMusicPath(path);
}

} // namespace

// ---- Archive --------------------------------------------------------------------------------------------------

template <class Archive>
void TimeAxis::save(Archive& ar, const unsigned int /*version*/) const
{
    ar & m_useMusicTempo;
    ar & m_setTimes;
    SaveMusicToArchive(ar);
}

template <class Archive>
void TimeAxis::load(Archive& ar, const unsigned int version)
{
    ar & m_useMusicTempo;
    if (version < 2) {
        std::vector<int> oldList;
        qvt::LoadBoundedList(ar, oldList, kMostSetTimes);
    }
    std::vector<int> times;
    qvt::LoadBoundedList(ar, times, kMostSetTimes);
    SetSetTimes(times);
    if (version != 0)
        LoadMusicFromArchive(ar, version);
}

template void TimeAxis::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void TimeAxis::load<qvt::TextIArchive>(qvt::TextIArchive&, const unsigned int);

void TimeAxis::SaveMusicToArchive(boost::archive::text_oarchive& ar) const
{
    DrillMediaCtrl* music = DrillMediaCtrl::GetInstance();
    bool loaded = music->IsLoaded() || !m_exportedMusicPath.empty();
    ar & loaded;
    if (loaded) {
        std::string path = qvt::ToArchiveString(m_exportedMusicPath.empty() ? music->GetFileName()
                                                                            : m_exportedMusicPath);
        ar & path;
    }
    int start = static_cast<int>(m_musicStart);
    ar & start;
}

void TimeAxis::LoadMusicFromArchive(qvt::TextIArchive& ar, unsigned int version)
{
    bool loaded = false;
    ar & loaded;
    if (loaded) {
        std::string path;
        ar & path;
        LoadMusicFile(qvt::FromArchiveString(path));
    }
    m_scrollOffset = 25;
    if (version < 2) {
        int oldValue = 0;
        ar & oldValue;
    }
    int start = 0;
    ar & start;
    m_musicStart = start;

    GetHost().LockPlaybackRangeEndAt(DrillSetListSingleton::GetInstance()->GetNumberOfSets());
    CalculateSetAndCount();
    GetHost().RefreshStrip();
}

// ---- JSON -----------------------------------------------------------------------------------------------------

void TimeAxis::EmitMusicJsonRapid(rapidjson::Value& parent, rapidjson::Document::AllocatorType& allocator) const
{
    if (!parent.IsObject())
        parent.SetObject();
    rapidjson::Value music(rapidjson::kObjectType);
    music.AddMember("useMusicTempo", m_useMusicTempo, allocator);
    music.AddMember("musicStart", static_cast<int>(m_musicStart), allocator);
    const wxString path = SegmentMusicPath();
    if (!path.empty()) {
        const std::string utf8 = path.utf8_string();
        music.AddMember("musicPath", rapidjson::Value(utf8.c_str(), static_cast<rapidjson::SizeType>(utf8.size()),
                                                      allocator),
                        allocator);
    }
    if (!m_setTimes.empty()) {
        rapidjson::Value times(rapidjson::kArrayType);
        for (int time : m_setTimes)
            times.PushBack(time, allocator);
        music.AddMember("setTimes", times, allocator);
    }
    parent.RemoveMember("music");
    parent.AddMember("music", music, allocator);
}

void TimeAxis::ImportMusicJsonRapid(const rapidjson::Value& parent)
{
    if (!parent.IsObject())
        return;
    const auto musicMember = parent.FindMember("music");
    if (musicMember == parent.MemberEnd() || !musicMember->value.IsObject())
        return;
    const rapidjson::Value& music = musicMember->value;

    const auto use = music.FindMember("useMusicTempo");
    if (use != music.MemberEnd() && use->value.IsBool())
        m_useMusicTempo = use->value.GetBool();

    const auto start = music.FindMember("musicStart");
    if (start != music.MemberEnd())
        m_musicStart = start->value.IsInt() ? start->value.GetInt() : 0;

    const auto path = music.FindMember("musicPath");
    if (path != music.MemberEnd() && path->value.IsString()) {
        const wxString musicPath =
            wxString::FromUTF8(path->value.GetString(), static_cast<size_t>(path->value.GetStringLength()));
        SetSegmentMusicPath(musicPath);
        LoadMusicFile(musicPath);
    }

    m_setTimes.clear();
    const auto times = music.FindMember("setTimes");
    if (times != music.MemberEnd() && times->value.IsArray())
        for (const rapidjson::Value& time : times->value.GetArray())
            m_setTimes.push_back(HeldSetTime(time.IsInt64()    ? time.GetInt64()
                                             : time.IsUint64() ? kLongestSetTimeMs
                                                               : 0));
}

// ---- Finding the music ----------------------------------------------------------------------------------------

void TimeAxis::LoadMusicFile(const wxString& path)
{
    if (path.empty())
        return;
    wxString named = path;
    qvt::misc::FixPathSeparators(named);
    wxFileName file(named);
    const wxString musicFolder = qvt::misc::GetMusicDir(false);

    // The path as named, when it stays beside the drill or in the Music folder. A relative name is taken as
    // relative to the drill.
    wxString chosen;
    wxString lastTried;
    if (file.IsAbsolute() || !m_drillFolder.empty()) {
        if (!file.IsAbsolute())
            file.MakeAbsolute(m_drillFolder);
        const wxString resolved = DrillMediaCtrl::NormaliseName(file.GetFullPath());
        lastTried = resolved;
        if (wxFileExists(resolved)) {
            if (DrillMediaCtrl::IsWhereDrillsReadMusic(resolved, m_drillFolder))
                chosen = resolved;
            else
                wxLogWarning("PanelTimeline::LoadMusicFile: refused the music path \"%s\": a drill's music is read "
                             "only from beside the drill or from the Music folder",
                             resolved);
        }
    }
    const bool asNamed = !chosen.empty();
    // The same file name beside the drill, then in the Music folder.
    const wxString name = file.GetFullName();
    for (const wxString& folder : {m_drillFolder, musicFolder}) {
        if (!chosen.empty() || folder.empty() || name.empty())
            continue;
        const wxString candidate = DrillMediaCtrl::NormaliseName(JoinPath(folder, name));
        lastTried = candidate;
        if (wxFileExists(candidate) && DrillMediaCtrl::IsWhereDrillsReadMusic(candidate, m_drillFolder))
            chosen = candidate;
    }
    // Else the user may locate it.
    if (chosen.empty()) {
        wxString located = lastTried.empty() ? named : lastTried;
        if (!qvt::misc::FindMissingFile(located))
            return;
        chosen = located;
    }

    if (!DrillMediaCtrl::GetInstance()->Load(chosen)) {
        DrillMediaCtrl::GetInstance()->ReportLoadFailure(chosen, "PanelTimeline::LoadMusicFile");
        return;
    }
    // Music found elsewhere than the drill names it, or located by the user, becomes the drill's music, so that
    // the next save names the file that plays (one located outside the folders drills read music from by its copy
    // in the Music folder) and the drill finds it when it is opened again.
    if (!asNamed)
        SetSegmentMusicPath(DrillMediaCtrl::MusicPathToKeep(chosen, m_drillFolder));
    qvt::GetProgramServices().OnMusicLoaded();
}
