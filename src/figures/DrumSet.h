#pragma once
// A drum set: the snare, tenor, bass and cymbals that dress the drums of the drum-line figure "James", with the
// set's name, its creator and a banner picture. Stored as a package ".drum" (a zip) in the Drums content folder:
//   "DrumSet.drm"   <?xml version="1" encoding="UTF-8"?><DRUMSET NAME="..." CREATOR="..."/>
//                   (an "EDITABLE" element below the root, "0" or "false", marks it not editable; never written)
//   "Snare.zip", "Tenor.zip", "Bass.zip", "Cymbals.zip"   each drum's own archive (Drum.h)
//   "Banner.png"    the banner
// in this order, entries found by exact name wherever they stand, others skipped.
//
// Two reads: the profile (LoadProfile: "DrumSet.drm" alone) and the full load (LoadDrumSet), which puts the drums'
// materials on the figure. A full load reads and checks the whole package before it changes anything: a package
// that is damaged or cut short, or one of whose drums does not read, is refused with the reason (GetLoadError) and
// the drum set and the figure stay as they were. A save writes the whole package beside the target and puts it in
// place only when every entry was written, so a failed save leaves the previous package as it was.
//
// Drum ids (DrumType): 1801 snare, 1802 tenor, 1810 to 1817 bass, 1820 cymbals; no other id names a drum.

#include "figures/Drum.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

class wxXmlDocument;
class wxXmlNode;

enum DrumType : int {
    DRUM_SNARE = 1801,
    DRUM_TENOR = 1802,
    DRUM_BASS_FIRST = 1810,
    DRUM_BASS_LAST = 1817,
    DRUM_CYMBALS = 1820,
};

class DrumSet {
public:
    DrumSet();
    DrumSet(const DrumSet&) = delete;
    DrumSet& operator=(const DrumSet&) = delete;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetCreator() const { return m_creator; }
    void SetCreator(const wxString& creator) { m_creator = creator; }
    const wxFileName& GetFileName() const { return m_fileName; }
    void SetFileName(const wxFileName& fileName) { m_fileName = fileName; }
    wxImage GetBanner() const { return m_banner; }
    void SetBanner(const wxImage& banner) { m_banner = banner; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsLoaded() const { return m_loaded; }
    bool IsProfileLoaded() const { return m_profileLoaded; }
    // Why the last read or save failed, in words for the user.
    const wxString& GetLoadError() const { return m_loadError; }
    void ResetFlags();

    Drum* GetDrum(const wxString& typeName);
    Drum* GetDrum(int drumId);

    bool LoadProfile(const wxString& path);
    bool LoadDrumSet(const wxString& path, bool keepImages);
    // The full load of the stored file name without keeping images; false when no file is there.
    bool LoadDrumSet();
    bool ParseXmlDocumentDrumSet(const wxXmlDocument& document);
    void ParseEditable(const wxXmlNode* first);
    std::unique_ptr<wxXmlDocument> GetXmlDocumentDrumSet() const;

    bool SaveDrumSet(const wxString& path);
    // Into the Drums content folder as name + ".drum"; a name that is no plain file name is refused.
    bool SaveDrumSetToDrumsFolder();

    bool LoadTexture(const wxString& path, int drumId);
    bool LoadTexture(const wxString& path, const wxString& typeName);
    void SetTexture(const wxImage& image, const wxString& typeName);
    // The picture, rescaled to 512 x 256, becomes the banner.
    bool LoadBannerFromFile(const wxString& path);

    // Takes the drums off the figure; false (and nothing changes) when the set is not loaded.
    bool UnloadDrumSet();

private:
    bool Fail(const wxString& why);
    // "The drum set \"name\"", for messages.
    wxString What() const;
    Drum* Drums(int index);

    wxString m_name;
    wxString m_creator;
    wxFileName m_fileName;
    std::unique_ptr<Drum> m_snare;
    std::unique_ptr<Drum> m_tenor;
    std::unique_ptr<Drum> m_bass;
    std::unique_ptr<Drum> m_cymbals;
    wxImage m_banner;
    bool m_profileLoaded = false;
    bool m_loaded = false;
    bool m_editable = true;
    wxString m_loadError;
};
