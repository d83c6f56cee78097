/*
 * Holds constant tables of name literals, one per kind of name, and sends each table through the
 * translation lookup. The marking macros leave plain string literals at run time, so the tables
 * matter to the extraction, which reads the source text. Each public function hands its own table
 * to LookUpAll, which drops the translated results. No state is kept, and the functions do not
 * depend on one another.
 */
#include "app/TranslatableNames.h"

#include <wx/intl.h>

#include <cstddef>

namespace qvt::app {

namespace {

// wxTRANSLATE marks each name for the extraction; the tables keep the names exactly as the content files spell
// them, which is the key the catalog holds them under.

const char* const kInstrumentNames[] = {
    wxTRANSLATE("Percussion"), wxTRANSLATE("Marching"), wxTRANSLATE("Winds"), wxTRANSLATE("Brass"),
    wxTRANSLATE("Woodwinds"), wxTRANSLATE("Guard"), wxTRANSLATE("Weapons"), wxTRANSLATE("Flags"),
    wxTRANSLATE("Dance"),
    wxTRANSLATE("snare"), wxTRANSLATE("tenorDrums"), wxTRANSLATE("cymbal"), wxTRANSLATE("bass18"),
    wxTRANSLATE("bass20"), wxTRANSLATE("bass22"), wxTRANSLATE("bass24"), wxTRANSLATE("bass26"),
    wxTRANSLATE("bass28"), wxTRANSLATE("bass30"), wxTRANSLATE("bass32"), wxTRANSLATE("trumpet"),
    wxTRANSLATE("mellophone"), wxTRANSLATE("baritone"), wxTRANSLATE("tenorTrombone"), wxTRANSLATE("trombone"),
    wxTRANSLATE("tuba"), wxTRANSLATE("euphonium"),
    wxTRANSLATE("sousaphone"), wxTRANSLATE("flugel"), wxTRANSLATE("clarinet"), wxTRANSLATE("bassClarinet"),
    wxTRANSLATE("flute"), wxTRANSLATE("altoSax"), wxTRANSLATE("tenorSax"), wxTRANSLATE("baritoneSax"),
    wxTRANSLATE("piccolo"),
    wxTRANSLATE("Saber"), wxTRANSLATE("Rifle"), wxTRANSLATE("Flag"),
};

// "SlghtCurve" and "SlightCurve" are two separate keys. Changing the first to match the second
// would leave the content's spelling without a catalog entry.
const char* const kFlagShapeNames[] = {
    wxTRANSLATE("Curve_1"), wxTRANSLATE("Curve_2"), wxTRANSLATE("Curve_Flare"), wxTRANSLATE("Funky_1"),
    wxTRANSLATE("Funky_2"), wxTRANSLATE("Funky_3"), wxTRANSLATE("Funky_4"), wxTRANSLATE("Sicle"),
    wxTRANSLATE("SlghtCurve"), wxTRANSLATE("Standard"),
    // The shapes the flag editor offers, pictures of our own artwork named by their files.
    wxTRANSLATE("Rectangle"), wxTRANSLATE("SlightCurve"), wxTRANSLATE("Swallowtail"), wxTRANSLATE("Pennant"),
    wxTRANSLATE("Wave"),
};

// "Top" is marked with the context "garment", so the catalog keeps it apart from a plain "Top".
// The table itself holds only the word, and code that shows the name has to look it up with the
// same context to find that translation.
const char* const kUniformPartNames[] = {
    wxTRANSLATE("Head"), wxTRANSLATE("Shako"), wxTRANSLATE("Busby"), wxTRANSLATE("Helmet"),
    wxTRANSLATE("Aussie01"), wxTRANSLATE("Aussie02"), wxTRANSLATE("Collar"), wxTRANSLATE("Sash Right"),
    wxTRANSLATE("Sash Left"), wxTRANSLATE("ShirtFront"), wxTRANSLATE("ShirtBack"), wxTRANSLATE("Shoulder Wings"),
    wxTRANSLATE("ArmLeft"), wxTRANSLATE("ArmRight"), wxTRANSLATE("Gauntlets Winds"),
    wxTRANSLATE("Gauntlets Drums"), wxTRANSLATE("Hands"), wxTRANSLATE("LegLeft"), wxTRANSLATE("LegRight"),
    wxTRANSLATE("Shoes"),
    // The parts and accessories of the figure kit's uniforms, as the uniform editor lists them.
    wxTRANSLATE("Jacket"), wxTRANSLATE_IN_CONTEXT("garment", "Top"), wxTRANSLATE("Sleeves"), wxTRANSLATE("Gloves"),
    wxTRANSLATE("Hair"),
    wxTRANSLATE("Pants"), wxTRANSLATE("Tights"), wxTRANSLATE("Skirt"), wxTRANSLATE("Spats"), wxTRANSLATE("Plume"),
    wxTRANSLATE("Headband"), wxTRANSLATE("Sash"), wxTRANSLATE("Gauntlets"),
};

// The lookup matches whole strings and does not split off the number, so the five timpani sizes,
// 20 to 33, are five entries. A new size needs its own line.
const char* const kPitInstrumentNames[] = {
    wxTRANSLATE("ConcertBass"), wxTRANSLATE("DrumKit"), wxTRANSLATE("Gong"), wxTRANSLATE("Marimba"),
    wxTRANSLATE("Synth"), wxTRANSLATE("Timpani20"), wxTRANSLATE("Timpani23"), wxTRANSLATE("Timpani26"),
    wxTRANSLATE("Timpani29"), wxTRANSLATE("Timpani33"), wxTRANSLATE("TubeBells"), wxTRANSLATE("Vibraphone"),
    wxTRANSLATE("Xylophone"), wxTRANSLATE("BigChair"),
};

// These are marked without a context, so a word such as "Set" shares one catalog entry, and one
// translation, with every other plain "Set" that is extracted.
const char* const kAnimationNames[] = {
    wxTRANSLATE("Set"), wxTRANSLATE("Spin"), wxTRANSLATE("Toss"),
    wxTRANSLATE("Attention"), wxTRANSLATE("Play"), wxTRANSLATE("Pop"),
};

// Covers F5 to F12 only; a key outside that range gets no entry from this table.
const char* const kFunctionKeyNames[] = {
    wxTRANSLATE("F5"), wxTRANSLATE("F6"), wxTRANSLATE("F7"), wxTRANSLATE("F8"),
    wxTRANSLATE("F9"), wxTRANSLATE("F10"), wxTRANSLATE("F11"), wxTRANSLATE("F12"),
};

// Two long names, then their short forms in the same order.
const char* const kFieldLineNames[] = {
    wxTRANSLATE("Front Sideline"), wxTRANSLATE("Back Sideline"), wxTRANSLATE("FS"), wxTRANSLATE("BS"),
    wxTRANSLATE("Stage Right"), wxTRANSLATE("Stage Left"), wxTRANSLATE("St.R"), wxTRANSLATE("St.L"),
    wxTRANSLATE("Inside"), wxTRANSLATE("Outside"), wxTRANSLATE("In"), wxTRANSLATE("Out"),
    wxTRANSLATE("Back Hash"), wxTRANSLATE("Front Hash"), wxTRANSLATE("BH"), wxTRANSLATE("FH"),
};

// Taking the array by reference lets the compiler deduce N, so a table can grow without a count to
// update. A plain pointer would not compile here.
template <size_t N>
void LookUpAll(const char* const (&names)[N])
{
    // The returned text is dropped. A name without a translation comes back unchanged, so a
    // missing entry does not stop the loop.
    for (const char* name : names)
        wxGetTranslation(name);
}

}  // namespace

// The tables are local to this source, so these functions are their only users; without them a
// compiler may report the arrays as unused.
void InstrumentNames() { LookUpAll(kInstrumentNames); }
void FlagShapeNames() { LookUpAll(kFlagShapeNames); }
void UniformPartNames() { LookUpAll(kUniformPartNames); }
void PitInstrumentNames() { LookUpAll(kPitInstrumentNames); }
void AnimationNames() { LookUpAll(kAnimationNames); }
void FunctionKeyNames() { LookUpAll(kFunctionKeyNames); }
void FieldLineNames() { LookUpAll(kFieldLineNames); }

}  // namespace qvt::app
