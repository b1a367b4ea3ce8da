/*
 * Resolves Italian place names to provinces and municipalities, and from those to snow and wind
 * zones. The static province table and the municipality rows are searched through foldPlaceName
 * keys, so accents, case, apostrophes and blanks are ignored when matching. The key index and the
 * completion list are each built once, on first use. lookupPlaceText parses the field's text in
 * the forms that Place::text and matchPlaces produce, then passes a name and a code to
 * lookupPlace, which returns either a Place or a message with candidate provinces. placeSnowZone
 * and placeWindZones then read the zones from the resolved province.
 */
#include "Places.h"

#include <QHash>
#include <QRegularExpression>

#include <cstdint>

namespace climate {

namespace {

// One municipality row: the UTF-8 name, the two-letter province code that comuneAt resolves
// through findProvince, and region as an index into kComuniRegions.
struct ComuneRow {
    const char* name;
    const char* province;
    uint8_t region;
};

#include "ComuniTable.inc"

// Snow zones of D.M. 14/01/2008 and D.M. 17/01/2018 (Sud Sardegna, not named by either,
// is III as every Sardinian province they name; provinces created after 2008 take the
// zone of the province they came from) and the wind zone of Table 3.3.I.
const ProvinceInfo kProvinces[] = {
    {"AG", "Agrigento", "Sicilia", SnowZone::III, true, SnowZone::III, true, 4},
    {"AL", "Alessandria", "Piemonte", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true,
     1},
    {"AN", "Ancona", "Marche", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true, 3},
    {"AO", "Aosta", "Valle d'Aosta", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"AP", "Ascoli Piceno", "Marche", SnowZone::II, true, SnowZone::II, true, 3},
    {"AQ", "L'Aquila", "Abruzzo", SnowZone::III, true, SnowZone::II, true, 3},
    {"AR", "Arezzo", "Toscana", SnowZone::II, true, SnowZone::II, true, 3},
    {"AT", "Asti", "Piemonte", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true, 1},
    {"AV", "Avellino", "Campania", SnowZone::III, true, SnowZone::II, true, 3},
    {"BA", "Bari", "Puglia", SnowZone::II, true, SnowZone::II, true, 3},
    {"BG", "Bergamo", "Lombardia", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"BI", "Biella", "Piemonte", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"BL", "Belluno", "Veneto", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"BN", "Benevento", "Campania", SnowZone::III, true, SnowZone::II, true, 3},
    {"BO", "Bologna", "Emilia-Romagna", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI,
     true, 2},
    {"BR", "Brindisi", "Puglia", SnowZone::III, true, SnowZone::III, true, 3},
    {"BS", "Brescia", "Lombardia", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"BT", "Barletta-Andria-Trani", "Puglia", SnowZone::II, false, SnowZone::II, true, 3},
    {"BZ", "Bolzano", "Trentino-Alto Adige", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"CA", "Cagliari", "Sardegna", SnowZone::III, true, SnowZone::III, true, 0},
    {"CB", "Campobasso", "Molise", SnowZone::II, true, SnowZone::II, true, 3},
    {"CE", "Caserta", "Campania", SnowZone::III, true, SnowZone::III, true, 3},
    {"CH", "Chieti", "Abruzzo", SnowZone::II, true, SnowZone::II, true, 3},
    {"CI", "Carbonia-Iglesias", "Sardegna", SnowZone::III, true, SnowZone::III, true, 0},
    {"CL", "Caltanissetta", "Sicilia", SnowZone::III, true, SnowZone::III, true, 4},
    {"CN", "Cuneo", "Piemonte", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"CO", "Como", "Lombardia", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"CR", "Cremona", "Lombardia", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true, 1},
    {"CS", "Cosenza", "Calabria", SnowZone::III, true, SnowZone::III, true, 3},
    {"CT", "Catania", "Sicilia", SnowZone::III, true, SnowZone::III, true, 4},
    {"CZ", "Catanzaro", "Calabria", SnowZone::III, true, SnowZone::III, true, 3},
    {"EN", "Enna", "Sicilia", SnowZone::III, true, SnowZone::III, true, 4},
    {"FC", "Forlì-Cesena", "Emilia-Romagna", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI,
     true, 2},
    {"FE", "Ferrara", "Emilia-Romagna", SnowZone::II, true, SnowZone::II, true, 2},
    {"FG", "Foggia", "Puglia", SnowZone::II, true, SnowZone::II, true, 3},
    {"FI", "Firenze", "Toscana", SnowZone::II, true, SnowZone::II, true, 3},
    {"FM", "Fermo", "Marche", SnowZone::II, false, SnowZone::II, true, 3},
    {"FR", "Frosinone", "Lazio", SnowZone::III, true, SnowZone::II, true, 3},
    {"GE", "Genova", "Liguria", SnowZone::II, true, SnowZone::II, true, 7},
    {"GO", "Gorizia", "Friuli-Venezia Giulia", SnowZone::II, true, SnowZone::II, true, 1},
    {"GR", "Grosseto", "Toscana", SnowZone::III, true, SnowZone::III, true, 3},
    {"IM", "Imperia", "Liguria", SnowZone::II, true, SnowZone::II, true, 7},
    {"IS", "Isernia", "Molise", SnowZone::II, true, SnowZone::II, true, 3},
    {"KR", "Crotone", "Calabria", SnowZone::III, true, SnowZone::III, true, 3},
    {"LC", "Lecco", "Lombardia", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"LE", "Lecce", "Puglia", SnowZone::III, true, SnowZone::III, true, 3},
    {"LI", "Livorno", "Toscana", SnowZone::III, true, SnowZone::III, true, 3},
    {"LO", "Lodi", "Lombardia", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true, 1},
    {"LT", "Latina", "Lazio", SnowZone::III, true, SnowZone::III, true, 3},
    {"LU", "Lucca", "Toscana", SnowZone::II, true, SnowZone::II, true, 3},
    {"MB", "Monza-Brianza", "Lombardia", SnowZone::MediterraneaI, false, SnowZone::MediterraneaI,
     true, 1},
    {"MC", "Macerata", "Marche", SnowZone::II, true, SnowZone::II, true, 3},
    {"ME", "Messina", "Sicilia", SnowZone::III, true, SnowZone::III, true, 4},
    {"MI", "Milano", "Lombardia", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true, 1},
    {"MN", "Mantova", "Lombardia", SnowZone::II, true, SnowZone::II, true, 1},
    {"MO", "Modena", "Emilia-Romagna", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true,
     2},
    {"MS", "Massa-Carrara", "Toscana", SnowZone::II, true, SnowZone::II, true, 3},
    {"MT", "Matera", "Basilicata", SnowZone::III, true, SnowZone::III, true, 3},
    {"NA", "Napoli", "Campania", SnowZone::III, true, SnowZone::III, true, 3},
    {"NO", "Novara", "Piemonte", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true, 1},
    {"NU", "Nuoro", "Sardegna", SnowZone::III, true, SnowZone::III, true, 0},
    {"OG", "Ogliastra", "Sardegna", SnowZone::III, true, SnowZone::III, true, 0},
    {"OR", "Oristano", "Sardegna", SnowZone::III, true, SnowZone::III, true, 0},
    {"OT", "Olbia-Tempio", "Sardegna", SnowZone::III, true, SnowZone::III, true, 0},
    {"PA", "Palermo", "Sicilia", SnowZone::III, true, SnowZone::III, true, 4},
    {"PC", "Piacenza", "Emilia-Romagna", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI,
     true, 2},
    {"PD", "Padova", "Veneto", SnowZone::II, true, SnowZone::II, true, 1},
    {"PE", "Pescara", "Abruzzo", SnowZone::II, true, SnowZone::II, true, 3},
    {"PG", "Perugia", "Umbria", SnowZone::II, true, SnowZone::II, true, 3},
    {"PI", "Pisa", "Toscana", SnowZone::III, true, SnowZone::III, true, 3},
    {"PN", "Pordenone", "Friuli-Venezia Giulia", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true,
     1},
    {"PO", "Prato", "Toscana", SnowZone::II, true, SnowZone::II, true, 3},
    {"PR", "Parma", "Emilia-Romagna", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true,
     2},
    {"PT", "Pistoia", "Toscana", SnowZone::II, true, SnowZone::II, true, 3},
    {"PU", "Pesaro e Urbino", "Marche", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI,
     true, 3},
    {"PV", "Pavia", "Lombardia", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true, 1},
    {"PZ", "Potenza", "Basilicata", SnowZone::III, true, SnowZone::III, true, 3},
    {"RA", "Ravenna", "Emilia-Romagna", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI,
     true, 2},
    {"RC", "Reggio Calabria", "Calabria", SnowZone::III, true, SnowZone::III, true, 4},
    {"RE", "Reggio Emilia", "Emilia-Romagna", SnowZone::MediterraneaI, true,
     SnowZone::MediterraneaI, true, 2},
    {"RG", "Ragusa", "Sicilia", SnowZone::III, true, SnowZone::III, true, 4},
    {"RI", "Rieti", "Lazio", SnowZone::III, true, SnowZone::II, true, 3},
    {"RM", "Roma", "Lazio", SnowZone::III, true, SnowZone::III, true, 3},
    {"RN", "Rimini", "Emilia-Romagna", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true,
     2},
    {"RO", "Rovigo", "Veneto", SnowZone::II, true, SnowZone::II, true, 1},
    {"SA", "Salerno", "Campania", SnowZone::III, true, SnowZone::III, true, 3},
    {"SI", "Siena", "Toscana", SnowZone::III, true, SnowZone::III, true, 3},
    {"SO", "Sondrio", "Lombardia", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"SP", "La Spezia", "Liguria", SnowZone::II, true, SnowZone::II, true, 7},
    {"SR", "Siracusa", "Sicilia", SnowZone::III, true, SnowZone::III, true, 4},
    {"SS", "Sassari", "Sardegna", SnowZone::III, true, SnowZone::III, true, 0},
    {"SU", "Sud Sardegna", "Sardegna", SnowZone::III, false, SnowZone::III, false, 0},
    {"SV", "Savona", "Liguria", SnowZone::II, true, SnowZone::II, true, 7},
    {"TA", "Taranto", "Puglia", SnowZone::III, true, SnowZone::III, true, 3},
    {"TE", "Teramo", "Abruzzo", SnowZone::II, true, SnowZone::II, true, 3},
    {"TN", "Trento", "Trentino-Alto Adige", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"TO", "Torino", "Piemonte", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"TP", "Trapani", "Sicilia", SnowZone::III, true, SnowZone::III, true, 4},
    {"TR", "Terni", "Umbria", SnowZone::III, true, SnowZone::III, true, 3},
    {"TS", "Trieste", "Friuli-Venezia Giulia", SnowZone::II, true, SnowZone::II, true, 8},
    {"TV", "Treviso", "Veneto", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true, 1},
    {"UD", "Udine", "Friuli-Venezia Giulia", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"VA", "Varese", "Lombardia", SnowZone::MediterraneaI, true, SnowZone::MediterraneaI, true, 1},
    {"VB", "Verbano-Cusio-Ossola", "Piemonte", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"VC", "Vercelli", "Piemonte", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"VE", "Venezia", "Veneto", SnowZone::II, true, SnowZone::II, true, 1},
    {"VI", "Vicenza", "Veneto", SnowZone::AlpinaI, true, SnowZone::AlpinaI, true, 1},
    {"VR", "Verona", "Veneto", SnowZone::II, true, SnowZone::II, true, 1},
    {"VS", "Medio Campidano", "Sardegna", SnowZone::III, true, SnowZone::III, true, 0},
    {"VT", "Viterbo", "Lazio", SnowZone::III, true, SnowZone::III, true, 3},
    {"VV", "Vibo Valentia", "Calabria", SnowZone::III, true, SnowZone::III, true, 3},
};

// Municipalities on the sea islands other than Sicily and Sardinia.
const IslandComune kIslands[] = {
    {"Portoferraio", "LI"},
    {"Campo nell'Elba", "LI"},
    {"Capoliveri", "LI"},
    {"Marciana", "LI"},
    {"Marciana Marina", "LI"},
    {"Porto Azzurro", "LI"},
    {"Rio", "LI"},
    {"Capraia Isola", "LI"},
    {"Isola del Giglio", "GR"},
    {"Ponza", "LT"},
    {"Ventotene", "LT"},
    {"Capri", "NA"},
    {"Anacapri", "NA"},
    {"Ischia", "NA"},
    {"Barano d'Ischia", "NA"},
    {"Casamicciola Terme", "NA"},
    {"Forio", "NA"},
    {"Lacco Ameno", "NA"},
    {"Serrara Fontana", "NA"},
    {"Procida", "NA"},
    {"Isole Tremiti", "FG"},
    {"Lipari", "ME"},
    {"Leni", "ME"},
    {"Malfa", "ME"},
    {"Santa Marina Salina", "ME"},
    {"Ustica", "PA"},
    {"Favignana", "TP"},
    {"Pantelleria", "TP"},
    {"Lampedusa e Linosa", "AG"},
    {"La Maddalena", "SS"},
    {"Carloforte", "SU"},
    {"Calasetta", "SU"},
    {"Sant'Antioco", "SU"},
};

// Short forms in common use for official names.
const std::pair<const char*, const char*> kShortForms[] = {
    {"Reggio Emilia", "Reggio nell'Emilia"},
    {"Reggio Calabria", "Reggio di Calabria"},
};

// Maps each folded name to every row index that carries it; the value is a list because several
// municipalities in different provinces can fold to the same key.
struct ComuneIndex {
    QHash<QString, QList<int>> byKey;
};

// Built only on the first call, as a function-local static, and shared by every later findComuni.
const ComuneIndex& index() {
    static const ComuneIndex idx = [] {
        ComuneIndex i;
        for (int k = 0; k < kComuniCount; ++k) {
            const QString name = QString::fromUtf8(kComuniRows[k].name);
            // A name with a slash is keyed under the whole name ("bolzanobozen", since the slash
            // is dropped) and under each part, so either language finds the row.
            QStringList keys{foldPlaceName(name)};
            // Bilingual names ("Bolzano/Bozen") are found by either part.
            if (name.contains(QLatin1Char('/')))
                for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
                    keys << foldPlaceName(part);
            // Stops a row from being appended twice under one key when a part folds the same as
            // another key of the name.
            keys.removeDuplicates();
            for (const QString& key : keys) i.byKey[key].append(k);
        }
        return i;
    }();
    return idx;
}

// Writes "Name (XX)", for example "Milano (MI)", the same shape that Place::text and the
// completion entries use.
QString provinceText(const ProvinceInfo& p) {
    return QString::fromUtf8(p.name) + QStringLiteral(" (") + QLatin1String(p.code) +
           QLatin1Char(')');
}

// Shared by the text written for provinces and by the parsing in lookupPlaceText, which compares
// it case-insensitively.
const QString kProvinciaDi = QStringLiteral("Provincia di ");

}  // namespace

std::span<const ProvinceInfo> provinces() {
    return kProvinces;
}

// Trims and upper-cases the input, so " mi " finds MI; anything that is not exactly two characters
// returns null without scanning. The scan over the table is linear.
const ProvinceInfo* findProvince(const QString& code) {
    const QString c = code.trimmed().toUpper();
    if (c.size() != 2) return nullptr;
    for (const ProvinceInfo& p : kProvinces)
        if (c == QLatin1String(p.code)) return &p;
    return nullptr;
}

SnowZone provinceSnowZone(const ProvinceInfo& p, Norm norm) {
    return norm == Norm::DM2018 ? p.snow2018 : p.snow2008;
}

// False for provinces that the edition's lists leave out, such as Sud Sardegna in both editions
// and BT, FM and MB in 2008; provinceSnowZone still returns a zone for them.
bool provinceNamed(const ProvinceInfo& p, Norm norm) {
    return norm == Norm::DM2018 ? p.named2018 : p.named2008;
}

// NFKD splits an accented letter into its base letter plus a combining mark, and only letters and
// digits are kept, case-folded. So "Forlì-Cesena" becomes "forlicesena" and "L'Aquila" becomes
// "laquila". Input made only of punctuation or blanks gives an empty key, which findComuni and
// matchPlaces treat as no match.
QString foldPlaceName(const QString& name) {
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isLetterOrNumber()) out.append(c.toCaseFolded());
    }
    return out;
}

// False when the municipality table has no rows; lookupPlace then accepts provinces only.
bool comuniAvailable() {
    return kComuniCount > 0;
}

int comuneCount() {
    return kComuniCount;
}

// An index out of range gives a default-constructed Comune. The province pointer is null when the
// row's code is missing from kProvinces, a case that lookupPlace reports.
Comune comuneAt(int i) {
    Comune c;
    if (i < 0 || i >= kComuniCount) return c;
    const ComuneRow& row = kComuniRows[i];
    c.name = QString::fromUtf8(row.name);
    c.province = findProvince(QLatin1String(row.province));
    c.region = QString::fromUtf8(kComuniRegions[row.region]);
    return c;
}

// Tries the exact folded key first; only when that fails is the key compared with each short form.
// "Reggio Emilia" folds to "reggioemilia", finds no entry, matches the first short form and
// returns whatever "Reggio nell'Emilia" is indexed under.
QList<int> findComuni(const QString& name) {
    QString key = foldPlaceName(name);
    if (key.isEmpty()) return {};
    const ComuneIndex& idx = index();
    auto it = idx.byKey.constFind(key);
    if (it != idx.byKey.constEnd()) return *it;
    for (const auto& [shortForm, official] : kShortForms)
        if (key == foldPlaceName(QString::fromUtf8(shortForm)))
            return idx.byKey.value(foldPlaceName(QString::fromUtf8(official)));
    return {};
}

std::span<const IslandComune> islandComuni() {
    return kIslands;
}

QString Place::text() const {
    if (!province) return {};
    if (comune.isEmpty()) return kProvinciaDi + provinceText(*province);
    return comune + QStringLiteral(" (") + QLatin1String(province->code) + QLatin1Char(')');
}

// True only when the place has both a comune and a province and that pair appears in kIslands.
// Names are compared folded and codes exactly, so "La Maddalena" counts only under SS.
bool Place::isIsland() const {
    if (!province || comune.isEmpty()) return false;
    const QString key = foldPlaceName(comune);
    for (const IslandComune& i : kIslands)
        if (QLatin1String(i.province) == QLatin1String(province->code) &&
            foldPlaceName(QString::fromUtf8(i.name)) == key)
            return true;
    return false;
}

// Either argument may be empty. A non-empty code must name a province, otherwise the result is a
// message. An empty comune with a province yields a province-only place. Otherwise the rows found
// for the name are filtered by the province, if one is given, and alternatives collects the
// province of every row found, for use in the messages.
PlaceLookup lookupPlace(const QString& comune, const QString& provinceCode) {
    PlaceLookup r;
    const ProvinceInfo* province = nullptr;
    if (!provinceCode.trimmed().isEmpty()) {
        province = findProvince(provinceCode);
        if (!province) {
            r.message = QStringLiteral("Provincia sconosciuta: ") + provinceCode.trimmed();
            return r;
        }
    }
    if (comune.trimmed().isEmpty()) {
        if (!province) {
            r.message = QStringLiteral("Indicare un comune o una provincia");
            return r;
        }
        r.place.province = province;
        return r;
    }
    if (!comuniAvailable()) {
        r.message = QStringLiteral(
            "Elenco dei comuni non disponibile: indicare la provincia (sigla di due lettere)");
        return r;
    }
    const QList<int> found = findComuni(comune);
    if (found.isEmpty()) {
        r.message = QStringLiteral("Comune non trovato: ") + comune.trimmed();
        return r;
    }
    // With no province every found row passes, and found is not empty here, so inProvince is empty
    // only when a province was given; that keeps province non-null in the message below.
    QList<int> inProvince;
    for (int k : found) {
        const Comune c = comuneAt(k);
        if (!province || c.province == province) inProvince.append(k);
        if (c.province && !r.alternatives.contains(QLatin1String(c.province->code)))
            r.alternatives.append(QLatin1String(c.province->code));
    }
    if (inProvince.isEmpty()) {
        r.message = QStringLiteral("Il comune ") + comune.trimmed() +
                    QStringLiteral(" non è nella provincia ") + QLatin1String(province->code) +
                    QStringLiteral(" (province: ") + r.alternatives.join(QStringLiteral(", ")) +
                    QLatin1Char(')');
        return r;
    }
    // A name shared by two municipalities and typed without a code stops here, and the message
    // lists both province codes for the user to add.
    if (inProvince.size() > 1) {
        r.message = QStringLiteral("Più comuni di nome ") + comune.trimmed() +
                    QStringLiteral(": indicare la provincia (") +
                    r.alternatives.join(QStringLiteral(", ")) + QLatin1Char(')');
        return r;
    }
    // Exactly one row remains. Alternatives are cleared because the place is resolved, and a null
    // province still produces a message alongside the name.
    const Comune c = comuneAt(inProvince.first());
    r.place.comune = c.name;
    r.place.province = c.province;
    r.alternatives.clear();
    if (!r.place.province) r.message = QStringLiteral("Provincia sconosciuta del comune ") + c.name;
    return r;
}

// Reads the text in this order: a bare province code ("mi"); then "Name (XX)", where a "Provincia
// di" name defers to the code alone; then "Provincia di Name", matched on the folded province
// name; otherwise the whole text as a municipality in any province. A "Provincia di" prefix that
// names no province falls through to the municipality lookup.
PlaceLookup lookupPlaceText(const QString& text) {
    const QString t = text.trimmed();
    if (findProvince(t)) return lookupPlace(QString(), t);
    // The code must be two ASCII letters in parentheses at the very end, with blanks allowed
    // inside. "(MI)" alone leaves an empty name, so lookupPlace returns the province, while
    // "Milano (MI)" gives the name "Milano" and the code "MI".
    static const QRegularExpression withCode(QStringLiteral("^(.*)\\(\\s*([A-Za-z]{2})\\s*\\)$"));
    const QRegularExpressionMatch m = withCode.match(t);
    if (m.hasMatch()) {
        QString name = m.captured(1).trimmed();
        const QString code = m.captured(2);
        if (name.startsWith(kProvinciaDi, Qt::CaseInsensitive)) return lookupPlace(QString(), code);
        return lookupPlace(name, code);
    }
    if (t.startsWith(kProvinciaDi, Qt::CaseInsensitive)) {
        const QString key = foldPlaceName(t.mid(kProvinciaDi.size()));
        for (const ProvinceInfo& p : kProvinces)
            if (foldPlaceName(QString::fromUtf8(p.name)) == key)
                return lookupPlace(QString(), QLatin1String(p.code));
    }
    return lookupPlace(t, QString());
}

// Builds suggestions for the completer, each written the way Place::text writes it so that
// lookupPlaceText can read a chosen entry back. The entries are built once: every municipality,
// then every province keyed both by its folded name and by the folded "Provincia di" form, so
// typing "provincia di mi" still matches by prefix.
QStringList matchPlaces(const QString& typed, int limit) {
    struct Entry {
        QString text;
        QStringList keys;
    };
    static const QList<Entry> entries = [] {
        QList<Entry> list;
        for (int k = 0; k < kComuniCount; ++k) {
            const QString name = QString::fromUtf8(kComuniRows[k].name);
            Entry e{name + QStringLiteral(" (") + QLatin1String(kComuniRows[k].province) +
                        QLatin1Char(')'),
                    {foldPlaceName(name)}};
            if (name.contains(QLatin1Char('/')))
                for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
                    e.keys << foldPlaceName(part);
            list << e;
        }
        for (const ProvinceInfo& p : kProvinces) {
            const QString name = QString::fromUtf8(p.name);
            list << Entry{kProvinciaDi + provinceText(p),
                          {foldPlaceName(name), foldPlaceName(kProvinciaDi + name)}};
        }
        return list;
    }();
    const QString key = foldPlaceName(typed);
    // The entry list is built before this check, so even an empty query pays for the first build.
    if (key.isEmpty() || limit <= 0) return {};
    // Three ranks: the whole name, its beginning, anywhere in it.
    QStringList ranked[3];
    for (const Entry& e : entries) {
        // An entry takes its best rank over all its keys, and 3 means no key contains the typed
        // key. Typing "milano" puts "Provincia di Milano (MI)" in rank 0 through its first key,
        // and any name starting with "milano" in rank 1.
        int best = 3;
        for (const QString& k : e.keys) {
            if (k == key)
                best = 0;
            else if (k.startsWith(key))
                best = std::min(best, 1);
            else if (k.contains(key))
                best = std::min(best, 2);
        }
        if (best < 3) ranked[best] << e.text;
    }
    // Ranks are emptied in order, each one in table order, until limit texts are collected. A
    // limit of 5 with 3 exact and 10 prefix matches returns the 3 exact matches and the first 2
    // prefix matches.
    QStringList out;
    for (const QStringList& r : ranked)
        for (const QString& t : r) {
            if (out.size() >= limit) return out;
            out << t;
        }
    return out;
}

// Works at province level only: the municipality does not change the snow zone, and a place
// without a province gives SnowZone::None.
SnowZone placeSnowZone(const Place& place, Norm norm) {
    return place.province ? provinceSnowZone(*place.province, norm) : SnowZone::None;
}

// Islands are checked first, so "La Maddalena (SS)" gets {9} rather than the {5, 6} that other
// places in Sardinian provinces get from their wind value of 0. Any other place gets its
// province's single zone.
QList<int> placeWindZones(const Place& place) {
    if (!place.province) return {};
    if (place.isIsland()) return {9};
    if (place.province->wind == 0) return {5, 6};
    return {place.province->wind};
}

}  // namespace climate
