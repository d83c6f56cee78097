// The equipment list "bitmaps/Equipment/Equipment.cfg": what the figures can carry. Ids below 2000 are
// instruments carried by the figure "James", ids above 2000 colour-guard equipment carried by "Sally"; root1
// and root2 place each item in the two-level trees of the performer panels; width and height (in field units,
// multiplied by scale) size the item's icon. The mesh ("path") and material files are the figure models'.

#include "ArtworkFamily.h"

#include <sstream>

namespace artwork {

namespace {

struct Item {
    int id;
    const char* name;
    const char* root1;
    const char* root2;
    double width, height;
};

const Item kItems[] = {
    {1801, "snare", "Percussion", "Marching", 0.36, 0.36},
    {1802, "tenorDrums", "Percussion", "Marching", 0.6, 0.4},
    {1810, "bass18", "Percussion", "Marching", 0.45, 0.45},
    {1811, "bass20", "Percussion", "Marching", 0.5, 0.5},
    {1812, "bass22", "Percussion", "Marching", 0.55, 0.55},
    {1813, "bass24", "Percussion", "Marching", 0.6, 0.6},
    {1814, "bass26", "Percussion", "Marching", 0.65, 0.65},
    {1815, "bass28", "Percussion", "Marching", 0.7, 0.7},
    {1816, "bass30", "Percussion", "Marching", 0.75, 0.75},
    {1817, "bass32", "Percussion", "Marching", 0.8, 0.8},
    {1820, "cymbal", "Percussion", "Marching", 0.5, 0.5},
    {1901, "trumpet", "Winds", "Brass", 0.5, 0.16},
    {1902, "mellophone", "Winds", "Brass", 0.55, 0.25},
    {1903, "baritone", "Winds", "Brass", 0.6, 0.3},
    {1904, "tenorTrombone", "Winds", "Brass", 0.9, 0.16},
    {1906, "tuba", "Winds", "Brass", 0.8, 0.55},
    {1907, "sousaphone", "Winds", "Brass", 0.9, 0.9},
    {1910, "flugel", "Winds", "Brass", 0.5, 0.2},
    {1930, "clarinet", "Winds", "Woodwinds", 0.55, 0.08},
    {1931, "bassClarinet", "Winds", "Woodwinds", 0.8, 0.16},
    {1940, "flute", "Winds", "Woodwinds", 0.55, 0.05},
    {1961, "altoSax", "Winds", "Woodwinds", 0.55, 0.2},
    {1962, "tenorSax", "Winds", "Woodwinds", 0.65, 0.22},
    {1963, "baritoneSax", "Winds", "Woodwinds", 0.8, 0.3},
    {1980, "piccolo", "Winds", "Woodwinds", 0.3, 0.04},
    {2001, "Flag", "Guard", "Flags", 0.6, 0.45},
    {2030, "Rifle", "Guard", "Weapons", 0.8, 0.1},
    {2040, "Saber", "Guard", "Weapons", 0.75, 0.05},
};

std::string EquipmentConfiguration()
{
    std::ostringstream text;
    text << "# Quorvant equipment: what the figures can carry.\n"
            "# One entry per run of keys from DrillEnum to height; scale comes before width and height.\n"
            "# Ids below 2000 are carried by James, ids above 2000 by Sally.\n";
    for (const Item& item : kItems) {
        text << "\nDrillEnum = " << item.id << "\n"
             << "name = " << item.name << "\n"
             << "path = data/Equipment/" << item.name << ".cmf\n"
             << "materialPath = data/Equipment/" << item.name << ".xrf\n"
             << "root1 = " << item.root1 << "\n"
             << "root2 = " << item.root2 << "\n"
             << "scale = 1\n"
             << "width = " << item.width << "\n"
             << "height = " << item.height << "\n";
    }
    return text.str();
}

void DrawEquipment(Output& out)
{
    out.WriteText("bitmaps/Equipment/Equipment.cfg", EquipmentConfiguration());
}

} // namespace

ARTWORK_FAMILY(Equipment, "the equipment list the figures carry", DrawEquipment);

} // namespace artwork
