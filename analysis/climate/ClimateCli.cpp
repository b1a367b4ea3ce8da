/*
 * Implements the snow and wind subcommands of the command line. Each command parses long options,
 * checks edition, place, zone and the other choices, fills the calculator's text inputs as the
 * dialog fields would hold them, and prints the result as text or as one compact JSON line.
 * parseOptions fills a name-to-value map, which both commands read through a value lambda with
 * defaults; normOption and placeOption are shared between them. Usage errors print the synopsis
 * and refused values print only a message; both return exit status 2, and success returns 0.
 */
#include "ClimateCli.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "Places.h"
#include "SnowLoad.h"
#include "VbConv.h"
#include "WindLoad.h"

namespace {

// takesValue false marks a flag that is either present or absent and carries no value.
struct OptionSpec {
    QString name;
    bool takesValue;
};

// Options as "--x V" or "--x=V"; later ones win. Returns the error text on bad usage.
std::optional<QString> parseOptions(const QStringList& args, const QList<OptionSpec>& specs,
                                    std::map<QString, QString>& values) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Every argument must be an option; there are no positional arguments.
        if (!arg.startsWith(QLatin1String("--")))
            return QStringLiteral("argomento inatteso: ") + arg;
        QString name = arg.mid(2);
        std::optional<QString> inlineValue;
        // "--zone=II" splits into name "zone" and inline value "II"; "--zone=" keeps an empty
        // inline value.
        if (const int eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            inlineValue = name.mid(eq + 1);
            name = name.left(eq);
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : specs)
            if (s.name == name) spec = &s;
        // An unknown name stops parsing at once, and the values already stored stay in the map.
        if (!spec) return QStringLiteral("opzione sconosciuta: --") + name;
        if (!spec->takesValue) {
            if (inlineValue) return QStringLiteral("l'opzione --") + name + " non vuole un valore";
            // Flags are stored with an empty value; callers test for presence with count().
            values[name] = QString();
            continue;
        }
        if (inlineValue) {
            values[name] = *inlineValue;
        } else {
            // An option that needs a value cannot be the last argument.
            if (i + 1 >= args.size())
                return QStringLiteral("manca il valore dell'opzione --") + name;
            // The next argument is taken as the value even when it starts with "--", so "--zone
            // --json" sets zone to "--json" and json stays unset.
            values[name] = args[++i];
        }
    }
    return std::nullopt;
}

// Numbers are typed with "," or "."; the fields take the regional comma, as their keys do.
QString fieldText(const QString& value) {
    // Every dot becomes a comma, so "0.4" becomes "0,4"; text already using a comma is unchanged.
    QString t = value;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Shortest text that reads back as the same single, as a JSON number.
QJsonValue jsonNumber(double v) {
    // Non-finite values become JSON null, since JSON has no infinity or NaN.
    if (!std::isfinite(v)) return QJsonValue();
    return QJsonValue(v);
}

QJsonValue jsonNumber(float v) {
    if (!std::isfinite(v)) return QJsonValue();  // null: JSON has no infinity
    // to_chars without a format gives the shortest text that reads back as the same float; 0.1f
    // prints as "0.1", so the JSON shows 0.1 rather than the widened double 0.10000000149011612.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QJsonValue(std::strtod(std::string(buf, res.ptr).c_str(), nullptr));
}

QString generalText(double v) {
    return climate::generalSingle(v);
}

void printJson(QTextStream& out, const QJsonObject& o) {
    out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << '\n';
}

// Returns 2 so callers can return it directly as the exit status.
int usage(QTextStream& err, const QString& message, const char* synopsis) {
    err << "tessaro: " << message << '\n' << "uso: " << synopsis << '\n';
    err.flush();
    return 2;
}

const char* const kSnowSynopsis =
    "tessaro snow [--norm 2008|2018] [--province XX | --comune NAME] [--zone Ia|Im|II|III] "
    "[--altitude M] [--ce X] [--ct X] [--slope DEG] [--parapet] [--pitches 1|2] [--json]";
const char* const kWindSynopsis =
    "tessaro wind [--norm 2008|2018] [--tr YEARS] [--province XX | --comune NAME] [--zone 1..9] "
    "[--class A|B|C|D] [--distance KM] [--height M] [--altitude M] [--ct X] [--cd X] [--cp X] "
    "[--json]";

// A refused value: its message and exit status 2.
int refuse(QTextStream& err, const QString& message) {
    err << "tessaro: " << message << '\n';
    err.flush();
    return 2;
}

using Options = std::map<QString, QString>;

// Without --norm the 2008 edition applies; any trimmed text other than "2008" or "2018" gives
// nullopt, which the commands report as a usage error.
std::optional<climate::Norm> normOption(const Options& opt) {
    auto it = opt.find(QStringLiteral("norm"));
    if (it == opt.end()) return climate::Norm::DM2008;
    const QString t = it->second.trimmed();
    if (t == QLatin1String("2008")) return climate::Norm::DM2008;
    if (t == QLatin1String("2018")) return climate::Norm::DM2018;
    return std::nullopt;
}

// The place of --province and --comune; an empty place when neither is given.
struct PlaceOption {
    climate::Place place;
    QString error;
};

// Both options go to lookupPlace together; given but blank, as in --comune " ", they are an error
// rather than "no place".
PlaceOption placeOption(const Options& opt) {
    PlaceOption r;
    auto province = opt.find(QStringLiteral("province"));
    auto comune = opt.find(QStringLiteral("comune"));
    if (province == opt.end() && comune == opt.end()) return r;
    const QString p = province == opt.end() ? QString() : province->second;
    const QString c = comune == opt.end() ? QString() : comune->second;
    if (p.trimmed().isEmpty() && c.trimmed().isEmpty()) {
        r.error = QStringLiteral("indicare un comune o una provincia");
        return r;
    }
    const climate::PlaceLookup found = climate::lookupPlace(c, p);
    // A failed lookup carries its own message, which becomes the error and leaves the place empty.
    if (!found.place.isValid())
        r.error = found.message;
    else
        r.place = found.place;
    return r;
}

}  // namespace

// Defaults are edition 2008, zone III, altitude 750 m, Ce and Ct 1, slope 0 and one pitch.
int runSnowCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    std::map<QString, QString> opt;
    if (auto bad = parseOptions(args,
                                {{"norm", true},
                                 {"province", true},
                                 {"comune", true},
                                 {"zone", true},
                                 {"altitude", true},
                                 {"ce", true},
                                 {"ct", true},
                                 {"slope", true},
                                 {"parapet", false},
                                 {"pitches", true},
                                 {"json", false}},
                                opt))
        return usage(err, *bad, kSnowSynopsis);
    // Returns the option's text, or the default when the option is absent; an option given with an
    // empty value stays empty.
    auto value = [&](const char* name, const char* def) {
        auto it = opt.find(QString::fromLatin1(name));
        return it == opt.end() ? QString::fromLatin1(def) : it->second;
    };

    using climate::SnowZone;
    const std::optional<climate::Norm> norm = normOption(opt);
    if (!norm)
        return usage(err, QStringLiteral("edizione non valida: ") + value("norm", ""),
                     kSnowSynopsis);
    const PlaceOption place = placeOption(opt);
    if (!place.error.isEmpty()) return refuse(err, place.error);
    const bool hasPlace = place.place.isValid();
    // A place fixes the snow zone, so an explicit --zone alongside it is refused.
    if (hasPlace && opt.count(QStringLiteral("zone")))
        return usage(err, QStringLiteral("--zone non si combina con --province o --comune"),
                     kSnowSynopsis);
    // With a place, the zone comes from the place and edition as its code text and is matched
    // below like a typed zone.
    const QString zoneText = hasPlace
                                 ? climate::snowZoneCode(climate::placeSnowZone(place.place, *norm))
                                 : vb::Trim(value("zone", "III"));
    SnowZone zone;
    // Matching ignores case, and "I" is taken as the alpine zone Ia.
    if (zoneText.compare(QLatin1String("Ia"), Qt::CaseInsensitive) == 0 ||
        zoneText.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0)
        zone = SnowZone::AlpinaI;
    else if (zoneText.compare(QLatin1String("Im"), Qt::CaseInsensitive) == 0)
        zone = SnowZone::MediterraneaI;
    else if (zoneText.compare(QLatin1String("II"), Qt::CaseInsensitive) == 0)
        zone = SnowZone::II;
    else if (zoneText.compare(QLatin1String("III"), Qt::CaseInsensitive) == 0)
        zone = SnowZone::III;
    else
        return usage(err, QStringLiteral("zona non valida: ") + zoneText, kSnowSynopsis);

    const QString pitchesText = vb::Trim(value("pitches", "1"));
    // Only exactly "1" or "2" after trimming is accepted; "01" is refused.
    if (pitchesText != QLatin1String("1") && pitchesText != QLatin1String("2"))
        return usage(err, QStringLiteral("numero di falde non valido: ") + pitchesText,
                     kSnowSynopsis);
    const int pitches = pitchesText.toInt();
    // The parapet flag feeds the shape coefficient and the text output only; the pitch count is
    // printed but not passed to the calculation.
    const bool parapet = opt.count(QStringLiteral("parapet")) > 0;

    // The altitude field refuses what is not a whole positive number of metres.
    const QString altitude = fieldText(value("altitude", "750"));
    climate::AltitudeState state = climate::snowAltitudeState(altitude);
    // An empty altitude, as from "--altitude=", is reported as not numeric.
    if (state == climate::AltitudeState::Empty) state = climate::AltitudeState::NotNumeric;
    // Altitude errors print only the field message, without the synopsis.
    if (state != climate::AltitudeState::Valid) {
        err << climate::snowAltitudeMessage(state) << '\n';
        err.flush();
        return 2;
    }

    // As the dialog works: the slope gives the shape coefficient text, which the load reads.
    const float mu = climate::shapeCoefficient(fieldText(value("slope", "0")), parapet);
    climate::SnowInputs in;
    in.zone = zone;
    in.altitude = altitude;
    in.ce = fieldText(value("ce", "1"));
    in.ct = fieldText(value("ct", "1"));
    // The coefficient is passed as text, the same text that is echoed as Text5 and in the printed
    // μi line.
    in.mu = climate::shapeCoefficientText(mu);
    in.norm = *norm;
    const climate::SnowResult r = climate::computeSnow(in);

    // The JSON keys keep the names of the result texts; qsk, qs and mu are numbers, or null when
    // not finite.
    if (opt.count(QStringLiteral("json"))) {
        QJsonObject o;
        o.insert(QStringLiteral("Text6"), r.text6);
        o.insert(QStringLiteral("Text2"), r.text2);
        o.insert(QStringLiteral("Text8"), r.text8);
        o.insert(QStringLiteral("Text1"), r.text1);
        o.insert(QStringLiteral("Text5"), in.mu);
        o.insert(QStringLiteral("qsk"), jsonNumber(r.qsk));
        o.insert(QStringLiteral("qs"), jsonNumber(r.qs));
        o.insert(QStringLiteral("mu"), jsonNumber(r.mu));
        o.insert(QStringLiteral("norm"), climate::normCode(*norm));
        // The province code is written only when a place was given.
        if (hasPlace)
            o.insert(QStringLiteral("province"), QLatin1String(place.place.province->code));
        printJson(out, o);
    } else {
        out << "Carico da neve (" << climate::normTitle(*norm) << ")\n";
        if (hasPlace) out << "  " << place.place.text() << '\n';
        // Ce and Ct are formatted with two decimals; the other values are printed as the result
        // texts hold them.
        out << "  Zona " << climate::snowZoneCode(zone) << ", as = " << altitude << " m, "
            << (pitches == 2 ? "due falde" : "una falda") << ", "
            << (parapet ? "con parapetto" : "senza parapetto") << '\n'
            << "  μi = " << in.mu << "   Ce = " << vb::Format(r.ce, QStringLiteral("##0.00"))
            << "   Ct = " << vb::Format(r.ct, QStringLiteral("##0.00")) << '\n'
            << "  qsk = " << r.text6 << " = " << r.text2 << " daN/m²\n"
            << "  qs = μi qsk Ce Ct = " << r.text8 << " = " << r.text1 << " daN/m²\n";
        // The note appears only when the result says local data were used.
        if (r.localData) out << "  " << climate::snowLocalDataNote(*norm) << '\n';
    }
    out.flush();
    return 0;
}

// Defaults are edition 2008, TR 50 years, zone 4, class B, distance 50 km, height 6 m, altitude
// 750 m, ct and cd 1, and cp 0,4.
int runWindCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    std::map<QString, QString> opt;
    if (auto bad = parseOptions(args,
                                {{"norm", true},
                                 {"tr", true},
                                 {"province", true},
                                 {"comune", true},
                                 {"zone", true},
                                 {"class", true},
                                 {"distance", true},
                                 {"height", true},
                                 {"altitude", true},
                                 {"ct", true},
                                 {"cd", true},
                                 {"cp", true},
                                 {"json", false}},
                                opt))
        return usage(err, *bad, kWindSynopsis);
    auto value = [&](const char* name, const char* def) {
        auto it = opt.find(QString::fromLatin1(name));
        return it == opt.end() ? QString::fromLatin1(def) : it->second;
    };

    const std::optional<climate::Norm> norm = normOption(opt);
    if (!norm)
        return usage(err, QStringLiteral("edizione non valida: ") + value("norm", ""),
                     kWindSynopsis);
    // The 2008 calculator works at the code's 50 years.
    const QString trText = fieldText(vb::Trim(value("tr", "50")));
    // Under 2008 only a numeric TR equal to 50 is accepted: omitting --tr passes through the
    // default, while "--tr 100" is refused.
    if (*norm == climate::Norm::DM2008 && !(vb::IsNumeric(trText) && vb::CDbl(trText) == 50))
        return usage(err, QStringLiteral("il periodo di ritorno si sceglie con --norm 2018"),
                     kWindSynopsis);
    const PlaceOption place = placeOption(opt);
    if (!place.error.isEmpty()) return refuse(err, place.error);
    const bool hasPlace = place.place.isValid();
    const QString zoneText = vb::Trim(value("zone", "4"));
    bool zoneOk = false;
    // The zone text is parsed even without --zone, so the default 4 is used; the range 1 to 9 is
    // checked only when --zone was given.
    int zone = zoneText.toInt(&zoneOk);
    if (opt.count(QStringLiteral("zone")) && (!zoneOk || zone < 1 || zone > 9))
        return usage(err, QStringLiteral("zona non valida: ") + zoneText, kWindSynopsis);
    // A place with one wind zone fixes it; a place with several needs --zone to choose, and the
    // chosen zone must be one of them.
    if (hasPlace) {
        const QList<int> zones = climate::placeWindZones(place.place);
        if (zones.size() == 1) {
            if (opt.count(QStringLiteral("zone")))
                return usage(err, QStringLiteral("--zone non si combina con --province o --comune"),
                             kWindSynopsis);
            zone = zones.first();
        } else if (!opt.count(QStringLiteral("zone"))) {
            return refuse(err,
                          place.place.text() +
                              QStringLiteral(": la zona dipende dalla posizione rispetto alla "
                                             "linea Capo Teulada - Isola di Maddalena; "
                                             "indicare --zone 5 (a est) o --zone 6 (a ovest)"));
        } else if (!zones.contains(zone)) {
            return refuse(err, place.place.text() + QStringLiteral(": zona ") + zoneText +
                                   QStringLiteral(" non ammessa (5 o 6)"));
        }
    }
    // The roughness class is one letter from A to D after trimming and uppercasing, so "b" becomes
    // "B" and "AB" is refused.
    const QString classText = vb::Trim(value("class", "B")).toUpper();
    if (classText.size() != 1 || classText[0] < QLatin1Char('A') || classText[0] > QLatin1Char('D'))
        return usage(err, QStringLiteral("classe di rugosità non valida: ") + classText,
                     kWindSynopsis);

    // The number fields are passed as text with commas; computeWind validates them and reports a
    // bad one through o.error.
    climate::WindInputs in;
    in.zone = zone;
    in.roughness = classText;
    in.altitude = fieldText(value("altitude", "750"));
    in.distance = fieldText(value("distance", "50"));
    in.height = fieldText(value("height", "6"));
    in.ct = fieldText(value("ct", "1"));
    in.cd = fieldText(value("cd", "1"));
    in.cp = fieldText(value("cp", "0,4"));
    in.norm = *norm;
    in.tr = trText;
    const climate::WindOutcome o = climate::computeWind(in);
    // A field error prints only its message, without the synopsis.
    if (o.error) {
        err << climate::windFieldMessage(*o.error) << '\n';
        err.flush();
        return 2;
    }
    const climate::WindResult& r = o.result;

    if (opt.count(QStringLiteral("json"))) {
        QJsonObject j;
        j.insert(QStringLiteral("Text10"), r.text10);
        j.insert(QStringLiteral("Text11"), r.text11);
        j.insert(QStringLiteral("Text13"), r.text13);
        j.insert(QStringLiteral("Text6"), r.text6);
        j.insert(QStringLiteral("Text2"), r.text2);
        j.insert(QStringLiteral("Text8"), r.text8);
        j.insert(QStringLiteral("Text1"), r.text1);
        j.insert(QStringLiteral("FormulaVentoAux"), r.formula);
        j.insert(QStringLiteral("vb"), jsonNumber(r.vb));
        j.insert(QStringLiteral("category"), r.category);
        j.insert(QStringLiteral("ce"), jsonNumber(r.ce));
        j.insert(QStringLiteral("qb"), jsonNumber(r.qb));
        j.insert(QStringLiteral("P"), jsonNumber(r.P));
        j.insert(QStringLiteral("norm"), climate::normCode(*norm));
        if (hasPlace)
            j.insert(QStringLiteral("province"), QLatin1String(place.place.province->code));
        // cr and vr are written in every JSON output, whatever the edition.
        j.insert(QStringLiteral("cr"), jsonNumber(r.cr));
        j.insert(QStringLiteral("vr"), jsonNumber(r.vr));
        printJson(out, j);
    } else {
        // Under 2018 the output adds TR, cr and vr and names the pressure qr; under 2008 it is qb.
        const bool dm2018 = *norm == climate::Norm::DM2018;
        out << "Carico da vento (" << climate::normTitle(*norm) << ")\n";
        if (hasPlace) out << "  " << place.place.text() << '\n';
        out << "  Zona " << r.zone << ", classe di rugosità " << r.roughness
            << ", as = " << vb::CStr(r.as) << " m, distanza dal mare " << vb::CStr(r.distance)
            << " km, altezza edificio " << vb::CStr(r.height) << " m\n"
            << "  vb = " << r.text10 << " m/s   categoria di esposizione "
            << (r.category.isEmpty() ? QStringLiteral("(nessuna)") : r.category)
            << "   ce = " << r.text13 << '\n'
            << "  ct = " << vb::CStr(r.ct) << "   cd = " << vb::CStr(r.cd)
            << "   cp = " << vb::CStr(r.cp) << '\n';
        if (dm2018)
            out << "  TR = " << vb::CStr(r.tr) << " anni   cr = " << generalText(r.cr)
                << "   vr = vb·cr = " << generalText(r.vr) << " m/s\n"
                << "  Pressione cinetica di riferimento qr = ";
        else
            out << "  Pressione Cinetica qb = ";
        out << r.text6 << " = " << r.text2 << " daN/m²\n"
            << "  Pressione netta P = " << r.text8 << " = " << r.text1 << " daN/m²\n";
        // The note appears only when the result says local data were used.
        if (r.localData) out << "  " << climate::windLocalDataNote(*norm) << '\n';
    }
    out.flush();
    return 0;
}
