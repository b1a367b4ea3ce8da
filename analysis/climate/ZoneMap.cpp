/*
 * Turns the map picture, an SVG document, into clickable zone areas. readMapRegions walks the XML
 * for the root viewBox and for each path element, and parseSvgOutlines turns each path's data into
 * closed polygons. snowAreas then builds one area per known region with its provinces' zones,
 * while windAreas merges regions, cuts some of them with simple shapes and gathers the minor
 * islands. ZoneMap::load registers the embedded resources once before opening the picture. fromSvg
 * keeps the raw bytes and the viewBox, and areaAt resolves a click, letting overlay areas win over
 * the areas beneath them.
 */
#include "ZoneMap.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

#include "Places.h"

// Resources of a static library must be registered by name.
static void initClimateMapResources() {
    // The function-local static is initialised only once, so Q_INIT_RESOURCE runs a single time
    // however many maps are loaded.
    static const bool done = [] {
        Q_INIT_RESOURCE(climate_maps);
        return true;
    }();
    (void)done;
}

namespace climate {

// Keeps the current point in pos and the subpath start in start, and remembers the last command so
// that bare number pairs repeat it. For example, "m 10 10 5 0 0 5 z" moves to (10,10), adds lines
// to (15,10) and (15,15), then closes a three-point outline.
QList<QPolygonF> parseSvgOutlines(const QString& d) {
    QList<QPolygonF> outlines;
    QPolygonF current;
    QPointF pos, start;
    QChar command;
    int i = 0;
    const int n = d.size();

    auto skipSeparators = [&] {
        while (i < n && (d[i].isSpace() || d[i] == QLatin1Char(','))) ++i;
    };
    auto readNumber = [&](double* out) {
        skipSeparators();
        int j = i;
        if (j < n && (d[j] == QLatin1Char('-') || d[j] == QLatin1Char('+'))) ++j;
        bool digits = false;
        while (j < n && (d[j].isDigit() || d[j] == QLatin1Char('.'))) {
            digits = true;
            ++j;
        }
        // The exponent is taken only when a digit follows. So in "2e" only "2" is read, and the
        // 'e' is next seen as an unknown command letter, which ends the parse.
        if (digits && j < n && (d[j] == QLatin1Char('e') || d[j] == QLatin1Char('E'))) {
            int k = j + 1;
            if (k < n && (d[k] == QLatin1Char('-') || d[k] == QLatin1Char('+'))) ++k;
            if (k < n && d[k].isDigit()) {
                j = k;
                while (j < n && d[j].isDigit()) ++j;
            }
        }
        if (!digits) return false;
        bool ok = false;
        *out = QStringView(d).mid(i, j - i).toDouble(&ok);
        // An infinite or NaN value, such as one overflowing the double range, stops the parse
        // instead of entering an outline.
        if (!ok || !std::isfinite(*out)) return false;
        i = j;
        return true;
    };
    // Outlines of fewer than three points enclose no area, so a lone move or a move plus one line
    // is dropped.
    auto closeCurrent = [&] {
        if (current.size() >= 3) outlines.append(current);
        current.clear();
    };

    while (true) {
        skipSeparators();
        if (i >= n) break;
        const QChar c = d[i];
        // A non-letter here means an implicit repeat of the previous command.
        if (c.isLetter()) {
            command = c;
            ++i;
            // Returning to the subpath start means a relative move after z is measured from that
            // start.
            if (c == QLatin1Char('z') || c == QLatin1Char('Z')) {
                closeCurrent();
                pos = start;
                continue;
            }
            // Curves, horizontal or vertical lines and other commands end the parse; outlines
            // already closed are kept, and the open one is flushed by the final closeCurrent.
            if (c != QLatin1Char('m') && c != QLatin1Char('M') && c != QLatin1Char('l') &&
                c != QLatin1Char('L'))
                break;  // a command the map does not use
        }
        double x = 0, y = 0;
        if (!readNumber(&x) || !readNumber(&y)) break;
        const bool relative = command.isLower();
        // Relative pairs are offsets from the last point. With pos at (10,10), "l 5 0" gives
        // (15,10).
        const QPointF p = relative ? pos + QPointF(x, y) : QPointF(x, y);
        // A move first closes the outline in progress, so each move starts a new polygon.
        if (command == QLatin1Char('m') || command == QLatin1Char('M')) {
            closeCurrent();
            start = p;
            current.append(p);
            // Further pairs after a move are lines.
            command = relative ? QLatin1Char('l') : QLatin1Char('L');
        } else {
            current.append(p);
        }
        pos = p;
    }
    // A final subpath with no z is still kept if it has at least three points.
    closeCurrent();
    return outlines;
}

// Only start elements are inspected, so nested groups are simply walked through. The viewBox is
// split on spaces only, and it is written only when it has exactly four parts. A path needs both
// an id and at least one usable outline to become a region.
QList<MapRegion> readMapRegions(const QByteArray& svg, QRectF* viewBox) {
    QList<MapRegion> regions;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attrs = xml.attributes();
        if (xml.name() == QLatin1String("svg") && viewBox) {
            const auto parts = attrs.value(QLatin1String("viewBox"))
                                   .toString()
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() == 4)
                *viewBox = QRectF(parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(),
                                  parts[3].toDouble());
        } else if (xml.name() == QLatin1String("path")) {
            MapRegion region;
            region.id = attrs.value(QLatin1String("id")).toString();
            region.outlines = parseSvgOutlines(attrs.value(QLatin1String("d")).toString());
            if (!region.id.isEmpty() && !region.outlines.isEmpty()) regions.append(region);
        }
    }
    return regions;
}

namespace {

// Shoelace formula, with fabs so that clockwise and counter-clockwise outlines agree. For the
// square (0,0),(2,0),(2,2),(0,2) the cross terms sum to 8, giving area 4.
double polygonArea(const QPolygonF& p) {
    double a = 0;
    for (int i = 0, n = p.size(); i < n; ++i) {
        const QPointF& u = p[i];
        const QPointF& v = p[(i + 1) % n];
        a += u.x() * v.y() - v.x() * u.y();
    }
    return std::fabs(a) / 2;
}

// Outlines much smaller than a region's largest one are its minor islands.
constexpr double kMinorIslandShare = 0.02;

// Compares the outline with the region's largest outline. If the largest is 1000, outlines under
// 20 count as minor. The largest outline itself is never minor, since x < 0.02x fails for any x ≥
// 0.
bool isMinorIsland(const MapRegion& r, const QPolygonF& outline) {
    double largest = 0;
    for (const QPolygonF& o : r.outlines) largest = std::max(largest, polygonArea(o));
    return polygonArea(outline) < largest * kMinorIslandShare;
}

// The winding fill makes overlapping outlines add up instead of cancelling. Each outline is closed
// as its own subpath.
QPainterPath mainland(const MapRegion& r) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF& o : r.outlines)
        if (!isMinorIsland(r, o)) path.addPolygon(o), path.closeSubpath();
    return path;
}

// Includes the islands; the snow map uses this so clicks on them reach the region.
QPainterPath wholeRegion(const MapRegion& r) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF& o : r.outlines) path.addPolygon(o), path.closeSubpath();
    return path;
}

// One row per map region id. The region text must match ProvinceInfo::region byte for byte,
// because snowAreas compares the two strings.
struct RegionInfo {
    const char* id;
    const char* name;
    int snowZone;  // 1 I-Alpina, 2 I-Mediterranea, 3 II, 4 III: the base picture's fill
    int windZone;
    const char* region;  // as the province table names it
};

// Keep in step with the fills of the generated pictures (analysis/climate/map/).
const RegionInfo kRegions[] = {
    {"aosta-valley", "Valle d'Aosta", 1, 1, "Valle d'Aosta"},
    {"piedmont", "Piemonte", 1, 1, "Piemonte"},
    {"lombardy", "Lombardia", 1, 1, "Lombardia"},
    {"trentino-south-tyrol", "Trentino Alto Adige", 1, 1, "Trentino-Alto Adige"},
    {"veneto", "Veneto", 3, 1, "Veneto"},
    {"friuli-venezia-giulia", "Friuli Venezia Giulia", 1, 1, "Friuli-Venezia Giulia"},
    {"liguria", "Liguria", 3, 7, "Liguria"},
    {"emilia-romagna", "Emilia Romagna", 2, 2, "Emilia-Romagna"},
    {"tuscany", "Toscana", 3, 3, "Toscana"},
    {"marche", "Marche", 3, 3, "Marche"},
    {"umbria", "Umbria", 3, 3, "Umbria"},
    {"lazio", "Lazio", 4, 3, "Lazio"},
    {"abruzzo", "Abruzzo", 3, 3, "Abruzzo"},
    {"molise", "Molise", 3, 3, "Molise"},
    {"campania", "Campania", 4, 3, "Campania"},
    {"apulia", "Puglia", 3, 3, "Puglia"},
    {"basilicata", "Basilicata", 4, 3, "Basilicata"},
    {"calabria", "Calabria", 4, 3, "Calabria"},
    {"sicily", "Sicilia", 4, 4, "Sicilia"},
    {"sardinia", "Sardegna", 4, 5, "Sardegna"},
};

// Linear search over the table. Ids missing from it give nullptr, and snowAreas skips those
// regions.
const RegionInfo* infoOf(const QString& id) {
    for (const RegionInfo& r : kRegions)
        if (id == QLatin1String(r.id)) return &r;
    return nullptr;
}

}  // namespace

// Any value other than 1, 2 or 3 falls to "Zona III", including 0 and 4.
QString ZoneMap::snowZoneName(int zone) {
    switch (zone) {
        case 1:
            return QStringLiteral("Zona I - Alpina");
        case 2:
            return QStringLiteral("Zona I - Mediterranea");
        case 3:
            return QStringLiteral("Zona II");
        default:
            return QStringLiteral("Zona III");
    }
}

namespace {

// Builds one area per table region. The area collects every province whose region text matches,
// and records the distinct zones sorted. For example, provinces in zones 1, 3, 1 give zones [1,
// 3]: a mixed area with zone 0 and a tooltip naming both zones. A single zone gives a coloured
// overlay and a direct choice. A region with no matching province has empty zones and is not
// clickable.
QList<MapArea> snowAreas(const QList<MapRegion>& regions, Norm norm) {
    QList<MapArea> areas;
    for (const MapRegion& r : regions) {
        const RegionInfo* info = infoOf(r.id);
        if (!info) continue;
        MapArea a;
        a.path = wholeRegion(r);
        a.region = QString::fromUtf8(info->region);
        for (const ProvinceInfo& p : provinces()) {
            if (a.region != QString::fromUtf8(p.region)) continue;
            // The enum's integer value is what the area, snowZoneColor and snowZoneName use.
            const int zone = static_cast<int>(provinceSnowZone(p, norm));
            a.choices.append({QLatin1String(p.code), QString::fromUtf8(p.name), zone});
            if (!a.zones.contains(zone)) a.zones.append(zone);
        }
        std::sort(a.zones.begin(), a.zones.end());
        a.clickable = !a.zones.isEmpty();
        const QString name = QString::fromUtf8(info->name);
        if (a.zones.size() == 1) {
            a.zone = a.zones.first();
            a.overlay = ZoneMap::snowZoneColor(a.zone);
            a.toolTip = name + QStringLiteral(": ") + ZoneMap::snowZoneName(a.zone);
        } else {
            // Mixed: a click offers the provinces, no zone is chosen by the region.
            a.zone = 0;
            QStringList names;
            for (int z : a.zones) names << ZoneMap::snowZoneName(z);
            a.toolTip = name + QStringLiteral(": province in più zone (") +
                        names.join(QStringLiteral(", ")) +
                        QStringLiteral("), fare clic per scegliere la provincia");
        }
        areas.append(a);
    }
    return areas;
}

// byId holds pointers into regions, which stay valid for the length of the call. land merges the
// mainlands of the listed ids, skipping ids not in the picture, and simplified fuses the overlaps
// into one outline. area sets an overlay colour only for areas drawn over the base picture.
QList<MapArea> windAreas(const QList<MapRegion>& regions) {
    QHash<QString, const MapRegion*> byId;
    for (const MapRegion& r : regions) byId.insert(r.id, &r);
    auto land = [&](std::initializer_list<const char*> ids) {
        QPainterPath p;
        p.setFillRule(Qt::WindingFill);
        for (const char* id : ids)
            if (const MapRegion* r = byId.value(QLatin1String(id))) p.addPath(mainland(*r));
        return p.simplified();
    };
    auto area = [](const QPainterPath& path, int zone, bool overlay) {
        MapArea a;
        a.path = path;
        a.zone = zone;
        a.clickable = true;
        a.toolTip = QStringLiteral("Zona ") + QString::number(zone);
        if (overlay) a.overlay = ZoneMap::windZoneColor(zone);
        return a;
    };

    // Parts of regions, cut by simple lines across their outline's bounds.
    const QPainterPath calabria = land({"calabria"});
    // southTip is the bottom 31% of Calabria's bounds. With top 100 and height 200 it spans y 238
    // to 301, where the +1 reaches past the bottom edge so no sliver is left.
    const QRectF cb = calabria.boundingRect();
    QPainterPath southTip;
    southTip.addRect(
        QRectF(cb.left(), cb.bottom() - 0.31 * cb.height(), cb.width(), 0.31 * cb.height() + 1));
    const QPainterPath reggio = calabria.intersected(southTip);

    const QPainterPath sardinia = land({"sardinia"});
    // The bounds are grown by 1 so the cutting shape's edges lie outside the outline. Intersecting
    // with westSide and subtracting it splits the island along one line into two parts that cover
    // it whole.
    const QRectF sb = sardinia.boundingRect().adjusted(-1, -1, 1, 1);
    // The line from Capo Teulada to La Maddalena parts the east from the west.
    QPainterPath westSide;
    westSide.moveTo(sb.topLeft());
    westSide.lineTo(sb.left() + 0.75 * sb.width(), sb.top());
    westSide.lineTo(sb.left() + 0.30 * sb.width(), sb.bottom());
    westSide.lineTo(sb.bottomLeft());
    westSide.closeSubpath();
    const QPainterPath sardiniaWest = sardinia.intersected(westSide);
    const QPainterPath sardiniaEast = sardinia.subtracted(westSide);

    const QPainterPath friuli = land({"friuli-venezia-giulia"});
    const QRectF fb = friuli.boundingRect();
    QPainterPath trieste;
    // Covers the rightmost 23% and bottom 26% of the bounds, again with +1 past the far edges.
    trieste.addRect(QRectF(fb.left() + 0.77 * fb.width(), fb.top() + 0.74 * fb.height(),
                           0.23 * fb.width() + 1, 0.26 * fb.height() + 1));
    const QPainterPath triesteArea = friuli.intersected(trieste);

    // Minor islands of every region read from the picture are gathered into the single zone-9
    // area.
    QPainterPath islands;
    islands.setFillRule(Qt::WindingFill);
    for (const MapRegion& r : regions)
        for (const QPolygonF& o : r.outlines)
            if (isMinorIsland(r, o)) islands.addPolygon(o), islands.closeSubpath();

    QList<MapArea> areas;
    // Order matters to areaAt: overlay areas (zones 4, 6, 8, 9) win over the others. Zone 3 is
    // split into several areas. Trieste is subtracted from zone 1 so the two do not overlap.
    areas << area(land({"aosta-valley", "piedmont", "lombardy", "trentino-south-tyrol", "veneto",
                        "friuli-venezia-giulia"})
                      .subtracted(triesteArea),
                  1, false)
          << area(land({"emilia-romagna"}), 2, false)
          << area(land({"tuscany", "marche", "umbria", "lazio"}), 3, false)
          << area(land({"sicily"}).united(reggio), 4, true) << area(sardiniaEast, 5, false)
          << area(sardiniaWest, 6, true) << area(land({"liguria"}), 7, false)
          << area(triesteArea, 8, true) << area(islands, 9, true)
          << area(land({"abruzzo", "molise"}), 3, false)
          << area(land({"campania", "apulia", "basilicata"}), 3, false)
          << area(calabria.subtracted(reggio), 3, false);
    return areas;
}

}  // namespace

// Any kind other than Snow gives the wind picture.
QString ZoneMap::resourcePath(Kind kind) {
    return kind == Snow ? QStringLiteral(":/climate/map/snow_map.svg")
                        : QStringLiteral(":/climate/map/wind_map.svg");
}

// If the resource cannot be opened, a default map with no areas is returned, so isAvailable is
// false.
ZoneMap ZoneMap::load(Kind kind, Norm norm) {
    initClimateMapResources();
    QFile f(resourcePath(kind));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return fromSvg(kind, f.readAll(), norm);
}

ZoneMap ZoneMap::fromSvg(Kind kind, const QByteArray& svg, Norm norm) {
    ZoneMap map;
    map.svg_ = svg;
    const QList<MapRegion> regions = readMapRegions(svg, &map.viewBox_);
    // With no regions or no viewBox, the map keeps its bytes but gets no areas.
    if (regions.isEmpty() || map.viewBox_.isEmpty()) return map;
    map.areas_ = kind == Snow ? snowAreas(regions, norm) : windAreas(regions);
    return map;
}

// A later area replaces an earlier hit only if it has an overlay. For example, a point in Reggio
// lies in both the Sicily-Reggio area (index 3, overlay) and the rest-of-Calabria area (index 11,
// no overlay): index 3 is found first and stays.
int ZoneMap::areaAt(const QPointF& p) const {
    // Later areas lie on top (the parts painted over their region).
    int found = -1;
    for (int i = 0; i < areas_.size(); ++i) {
        const MapArea& a = areas_[i];
        if (a.path.contains(p) && (found < 0 || a.overlay.isValid())) found = i;
    }
    return found;
}

// Values outside 1..4, such as 0 for a mixed area, get the neutral grey.
QColor ZoneMap::snowZoneColor(int zone) {
    switch (zone) {
        case 1:
            return QColor(0x4f, 0x7f, 0xc9);
        case 2:
            return QColor(0x8f, 0xb8, 0xe8);
        case 3:
            return QColor(0xa8, 0xd8, 0x9c);
        case 4:
            return QColor(0xf2, 0xd9, 0x8a);
        default:
            return QColor(0xdd, 0xdd, 0xdd);
    }
}

// Zone n uses entry n-1. Out-of-range zones get the same grey as the snow map's default.
QColor ZoneMap::windZoneColor(int zone) {
    static const QColor colors[9] = {
        QColor(0x8f, 0xb8, 0xe8), QColor(0xb5, 0xd9, 0x8a), QColor(0xf2, 0xd9, 0x8a),
        QColor(0xf0, 0xa8, 0x78), QColor(0xc9, 0xa0, 0xdc), QColor(0x9a, 0x7f, 0xc9),
        QColor(0x7c, 0xcf, 0xc4), QColor(0xe0, 0x6c, 0x6c), QColor(0x55, 0x8f, 0x55),
    };
    if (zone < 1 || zone > 9) return QColor(0xdd, 0xdd, 0xdd);
    return colors[zone - 1];
}

}  // namespace climate
