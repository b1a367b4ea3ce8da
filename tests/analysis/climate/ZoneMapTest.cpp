#include <gtest/gtest.h>

#include <QSet>

#include "Places.h"
#include "ZoneMap.h"

using namespace climate;

TEST(ZoneMap, ParsesRelativeOutlinesAndRestartsAfterClose) {
    // After "z" the pen is back at the subpath's start, so the second "m" is relative to it.
    const auto outlines = parseSvgOutlines(QStringLiteral("m 10,10 10,0 0,10 z m 5,5 1,0 0,1 z"));
    ASSERT_EQ(outlines.size(), 2);
    EXPECT_EQ(outlines[0], QPolygonF({{10, 10}, {20, 10}, {20, 20}}));
    EXPECT_EQ(outlines[1], QPolygonF({{15, 15}, {16, 15}, {16, 16}}));
    const auto absolute = parseSvgOutlines(QStringLiteral("M0 0L4 0L4 4Z"));
    ASSERT_EQ(absolute.size(), 1);
    EXPECT_EQ(absolute[0].size(), 3);
}

TEST(ZoneMap, MalformedPathDataEndsTheParseWithoutFailing) {
    for (const char* d :
         {"", "m", "m 1,", "m 1,1 2,2 c 1,1 2,2 3,3", "zzz", "m 1e999,1 2,2 3,3 z", "m -,- 1,1"}) {
        SCOPED_TRACE(d);
        const auto outlines = parseSvgOutlines(QString::fromLatin1(d));
        for (const QPolygonF& o : outlines) EXPECT_GE(o.size(), 3);
    }
    EXPECT_FALSE(ZoneMap::fromSvg(ZoneMap::Wind, "<svg><path id='x' d='m").isAvailable());
    EXPECT_FALSE(ZoneMap::fromSvg(ZoneMap::Snow, QByteArray()).isAvailable());
}

TEST(ZoneMap, EveryProvinceReachesItsSnowZoneThroughTheMapInEachEdition) {
    for (const Norm norm : {Norm::DM2008, Norm::DM2018}) {
        SCOPED_TRACE(normCode(norm).toStdString());
        const ZoneMap map = ZoneMap::load(ZoneMap::Snow, norm);
        ASSERT_TRUE(map.isAvailable())
            << "the map of Italy was not built in (run scripts/install-deps)";
        ASSERT_EQ(map.areas().size(), 20);
        for (const ProvinceInfo& p : provinces()) {
            SCOPED_TRACE(p.code);
            const int zone = static_cast<int>(provinceSnowZone(p, norm));
            // The province's region on the map ...
            const MapArea* area = nullptr;
            for (const MapArea& a : map.areas())
                if (a.region == QString::fromUtf8(p.region)) area = &a;
            ASSERT_NE(area, nullptr);
            ASSERT_TRUE(area->clickable);
            EXPECT_FALSE(area->toolTip.isEmpty());
            // ... chooses its zone, or offers the province with its zone.
            if (!area->isMixed()) {
                EXPECT_EQ(area->zone, zone);
            } else {
                EXPECT_EQ(area->zone, 0);  // a mixed region never chooses a zone itself
                int offered = 0;
                for (const ProvinceChoice& c : area->choices)
                    if (c.code == QLatin1String(p.code)) offered = c.zone;
                EXPECT_EQ(offered, zone);
            }
            EXPECT_TRUE(area->zones.contains(zone));
        }
    }
}

TEST(ZoneMap, RegionsOfSeveralZonesAreMixed) {
    // Regions whose provinces lie in several zones, per edition.
    // 2018 moved L'Aquila (all Abruzzo is II then), Frosinone, Rieti, Avellino, Benevento.
    const QStringList mixed2008 = {
        "Piemonte",       "Lombardia", "Veneto",  "Friuli-Venezia Giulia",
        "Emilia-Romagna", "Marche",    "Toscana", "Umbria",
        "Abruzzo",        "Puglia"};
    const QStringList mixed2018 = {
        "Piemonte",       "Lombardia", "Veneto",  "Friuli-Venezia Giulia",
        "Emilia-Romagna", "Marche",    "Toscana", "Umbria",
        "Lazio",          "Campania",  "Puglia"};
    for (const auto& [norm, expected] :
         {std::pair{Norm::DM2008, mixed2008}, std::pair{Norm::DM2018, mixed2018}}) {
        QStringList found;
        const ZoneMap map = ZoneMap::load(ZoneMap::Snow, norm);
        for (const MapArea& a : map.areas())
            if (a.isMixed()) found << a.region;
        found.sort();
        QStringList want = expected;
        want.sort();
        EXPECT_EQ(found, want) << normCode(norm).toStdString();
    }
    // Veneto never chooses zone II for Belluno (I-Alpina): it offers its provinces.
    const ZoneMap map2008 = ZoneMap::load(ZoneMap::Snow);
    for (const MapArea& a : map2008.areas())
        if (a.region == QLatin1String("Veneto")) {
            EXPECT_EQ(a.zones, QList<int>({1, 2, 3}));
            EXPECT_EQ(a.choices.size(), 7);
        }
}

TEST(ZoneMap, WindMapHasNineZonesAndThreeMoreAreasOfZoneThree) {
    const ZoneMap map = ZoneMap::load(ZoneMap::Wind);
    ASSERT_TRUE(map.isAvailable());
    ASSERT_EQ(map.areas().size(), 12);
    for (int k = 0; k < 9; ++k) {
        const MapArea& a = map.areas()[k];
        EXPECT_EQ(a.zone, k + 1);
        EXPECT_EQ(a.toolTip, QStringLiteral("Zona %1").arg(k + 1));
        EXPECT_TRUE(a.clickable);
        EXPECT_FALSE(a.path.isEmpty()) << "zone " << k + 1;
    }
    for (int k = 9; k < 12; ++k) {
        EXPECT_EQ(map.areas()[k].zone, 3);
        EXPECT_EQ(map.areas()[k].toolTip, QStringLiteral("Zona 3"));
    }
    // Every area is reachable: the middle of its largest part hits it.
    for (int k = 0; k < 12; ++k) {
        const QPainterPath& p = map.areas()[k].path;
        bool hit = false;
        const QRectF box = p.boundingRect();
        for (double y = box.top(); y <= box.bottom() && !hit; y += 0.5)
            for (double x = box.left(); x <= box.right() && !hit; x += 0.5)
                hit = map.areaAt(QPointF(x, y)) == k;
        EXPECT_TRUE(hit) << "area " << k;
    }
}

TEST(ZoneMap, WindAreasLieWhereTheirRegionsAre) {
    const ZoneMap map = ZoneMap::load(ZoneMap::Wind);
    ASSERT_TRUE(map.isAvailable());
    auto zoneAt = [&](const QPointF& p) {
        const int a = map.areaAt(p);
        return a < 0 ? 0 : map.areas()[a].zone;
    };
    auto centre = [&](int area) { return map.areas()[area].path.boundingRect().center(); };
    // Sardinia: zone 6 is the western part, zone 5 the eastern; the sea is nothing.
    EXPECT_LT(centre(5).x(), centre(4).x());
    EXPECT_EQ(zoneAt(centre(4)), 5);
    EXPECT_EQ(zoneAt(QPointF(1, 1)), 0);
    EXPECT_EQ(zoneAt(centre(1)), 2);  // Emilia Romagna
    // The north lies above the centre, Sicily below it.
    EXPECT_LT(centre(0).y(), centre(2).y());
    EXPECT_GT(centre(3).y(), centre(2).y());
}
