#pragma once

// Where a building stands: the provinces with their snow zone in each edition and their
// wind zone, and the municipalities (ISTAT list, compiled in at build time).

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

#include "Norm.h"
#include "SnowLoad.h"

namespace climate {

struct ProvinceInfo {
    const char* code;    // "AQ"
    const char* name;    // "L'Aquila"
    const char* region;  // "Abruzzo"
    SnowZone snow2008;
    bool named2008;  // false: not named by that edition, zone taken from the province it came from
    SnowZone snow2018;
    bool named2018;
    int wind;  // 1..9; 0 for Sardinia, east (5) or west (6) of the Capo Teulada - Maddalena line
};

std::span<const ProvinceInfo> provinces();
// By two-letter code, case and blanks ignored; nullptr when unknown.
const ProvinceInfo* findProvince(const QString& code);
SnowZone provinceSnowZone(const ProvinceInfo& p, Norm norm);
// Whether that edition names the province in its lists (else its zone is derived).
bool provinceNamed(const ProvinceInfo& p, Norm norm);

// Lower case, accents dropped, letters and digits only: "Reggio nell'Emilia" and
// "reggio nell emilia" fold alike, as do "Forlì" and "Forli'".
QString foldPlaceName(const QString& name);

struct Comune {
    QString name;
    const ProvinceInfo* province = nullptr;
    QString region;
};

// Whether the list of municipalities was built in.
bool comuniAvailable();
int comuneCount();
Comune comuneAt(int index);
// Municipalities of that name (folded; bilingual names by either part; a few common
// short forms such as "Reggio Emilia"), in list order.
QList<int> findComuni(const QString& name);

// Minor islands (wind zone 9): municipalities on sea islands other than Sicily and Sardinia.
struct IslandComune {
    const char* name;
    const char* province;
};
std::span<const IslandComune> islandComuni();

// A place as the user names it: a municipality (with its province) or a province alone.
struct Place {
    QString comune;  // empty for a province alone
    const ProvinceInfo* province = nullptr;
    bool isValid() const { return province != nullptr; }
    // "L'Aquila (AQ)" or "Provincia di L'Aquila (AQ)".
    QString text() const;
    bool isIsland() const;
};

struct PlaceLookup {
    Place place;               // valid when found
    QStringList alternatives;  // province codes of municipalities of the same name
    QString message;           // why nothing was found (empty when found)
};

// From a municipality name and/or a province code (either may be empty).
PlaceLookup lookupPlace(const QString& comune, const QString& provinceCode);
// From what the place field holds: "AQ", "L'Aquila (AQ)", "Provincia di L'Aquila (AQ)",
// or a municipality's name alone.
PlaceLookup lookupPlaceText(const QString& text);
// What the place field offers for what is typed (every municipality as "Name (XX)", every
// province as "Provincia di Name (XX)"), folded as names are: a whole name first, then names
// that begin with it, then names that hold it; at most `limit`.
QStringList matchPlaces(const QString& typed, int limit = 60);

SnowZone placeSnowZone(const Place& place, Norm norm);
// The wind zones the place allows: one, or 5 and 6 in Sardinia (the user chooses).
QList<int> placeWindZones(const Place& place);

}  // namespace climate
