// Thousands of mutated model files and specification strings, from fixed
// seeds (or those of the environment): nothing crashes or hangs, failures come out as the engine
// reports them.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

#include "Errore.h"
#include "FuzzSettings.h"
#include "ModelloStampa.h"
#include "Printer.h"
#include "Prompter.h"
#include "SettingsStore.h"
#include "ValoriComando.h"
#include "clsModStampa.h"

using namespace velmora;

namespace {
// Answers every prompt at once: input boxes with a fixed sequence that ends in Cancel.
class QuietPrompter : public platform::ConsolePrompter {
public:
    // Each input call draws from this generator, which is the same one the test uses for
    // mutations. Prompts therefore shift the later mutations, and a run can only be replayed from
    // the same seed with the same prompts. Set it before any input call.
    std::mt19937* rng = nullptr;
    int messages = 0;
    int inputs = 0;
    QString last;
    // Counts each message and keeps its text so the test can check how many reports a read raised
    // and what the last one said. It answers with whatever platform::defaultButtonOf gives for the
    // style.
    int message(const QString& text, int style, const QString&) override {
        ++messages;
        last = text;
        return platform::defaultButtonOf(style);
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        ++inputs;
        // Picks one of four answers with roughly equal odds: a command name, some other text, an
        // empty string, or std::nullopt, which stands for Cancel.
        switch ((*rng)() % 4) {
            case 0:
                return QStringLiteral("Linea");
            case 1:
                return QStringLiteral("ancora sconosciuto");
            case 2:
                return QString();
            default:
                return std::nullopt;
        }
    }
};

// Builds a well-formed model: header lines in the form [key]:value with CRLF, then 24 entries that
// cycle through the 8 names, so each name appears three times.
QByteArray baseFile() {
    QByteArray h =
        "[PaperSize]:9\r\n[Orientamento]:1\r\n[PrintyQuality]:-4\r\n[tipo_camp_Sup]:7\r\n"
        "[col_camp_Sup]:0\r\n[col_contorno_Sup]:255\r\n[spes_contorno_Sup]:0.5\r\n"
        "[tipo_contorno_Sup]:0\r\n[col_Linea]:0\r\n[tipo_Linea]:1\r\n[spes_Linea]:0,250\r\n"
        "[CarattereTesto_gen]:Arial\r\n[DimensTesto_gen]:10\r\n[BoldTesto_gen]:True\r\n"
        "[CorsivoTesto_gen]:False\r\n[BarratoTesto_gen]:False\r\n"
        "[SottolineatoTesto_gen]:False\r\n[ColoreTesto_gen]:0\r\n[OpacoTesto_gen]:False\r\n"
        "[ColoreOpacoTesto_gen]:16777215\r\n";
    // Each entry is an OGGETTO line with the name, then a SPECIFICA line. "New Page" gets an empty
    // specification line; every other entry gets one whose x1 is the entry's index, for example i
    // = 3 gives "|x1=3,00|".
    const char* names[] = {"Linea",   "Testo",   "Label",         "New Page",
                           "Cerchio", "Freccia", "Campo Cliente", "Testo Esteso"};
    for (int i = 0; i < 24; ++i) {
        h += "OGGETTO  : \r\n";
        h += names[i % 8];
        h += "\r\nSPECIFICA: \r\n";
        if (QByteArray(names[i % 8]) != "New Page")
            h += "|x1=" + QByteArray::number(i) +
                 ",00|y1=5|Testo=a\x1Fr\x1Fnb \x1Fu00E8|Col=16.711.680|";
        h += "\r\n";
    }
    return h;
}

// Takes b by value, so the shared base bytes stay untouched across rounds.
QByteArray mutate(QByteArray b, std::mt19937& rng) {
    // These fragments are the file's own markers, separators and escape prefixes, so random
    // insertions often reach the reader's structural branches instead of only corrupting text.
    static const QByteArray pieces[] = {"\r\n",
                                        "OGGETTO",
                                        "SPECIFICA",
                                        "\x1F",
                                        "\x1Fu",
                                        "New Page",
                                        "|",
                                        "[PaperSize]:",
                                        "\r",
                                        "\n",
                                        QByteArray(1, '\0'),
                                        "\x1Fu12",
                                        "[ColoreOpacoTesto_gen]:"};
    // Makes 1 to 6 edits, since rng() % 6 gives 0..5.
    const int n = 1 + static_cast<int>(rng() % 6);
    // Stops early once the buffer is empty, because the position below is taken modulo the size
    // and a size of 0 cannot be used.
    for (int k = 0; k < n && !b.isEmpty(); ++k) {
        const qsizetype at = static_cast<qsizetype>(rng() % static_cast<uint32_t>(b.size()));
        // There are six kinds of edit: overwrite one byte, insert a fragment, delete 1–40 bytes,
        // cut the tail, duplicate up to 199 bytes from the position, or insert up to 7 copies of
        // one random byte.
        switch (rng() % 6) {
            case 0:
                b[at] = static_cast<char>(rng() & 0xFF);
                break;
            case 1:
                b.insert(at, pieces[rng() % std::size(pieces)]);
                break;
            case 2:
                // remove() clips at the end of the array, so a count past the end only removes
                // what is there.
                b.remove(at, 1 + static_cast<qsizetype>(rng() % 40));
                break;
            case 3:
                b.truncate(at);
                break;
            case 4:
                // mid() returns fewer bytes near the end; at the last byte it yields at most that
                // one byte.
                b.insert(at, b.mid(at, static_cast<qsizetype>(rng() % 200)));
                break;
            default:
                b.insert(at, QByteArray(static_cast<qsizetype>(rng() % 8),
                                        static_cast<char>(rng() & 0xFF)));
                break;
        }
    }
    return b;
}

// Flattens pages into name/specification pairs, with a marker pair before each page. Two jobs then
// compare equal only if their page breaks also match. A null page list gives an empty list.
QList<QPair<QString, QString>> snapshot(const clsModStampa& j) {
    QList<QPair<QString, QString>> r;
    if (!j.Pagine()) return r;
    for (const auto& p : *j.Pagine()) {
        r << qMakePair(QStringLiteral("--page--"), QString());
        for (const auto& c : p->Comandi()) r << qMakePair(c->NomeComando, c->StringaComando);
    }
    return r;
}
}  // namespace

TEST(CoreFuzz, MutatedModelFiles) {
    // Thousands of files: in memory-backed storage where the system has it.
    QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/velmora-fuzz-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/velmora-fuzz-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    // Passes the default seed and round count to fuzzSettings.
    const FuzzSettings fuzz = fuzzSettings(20261211, 2500);
    std::mt19937 rng(fuzz.seed);
    QuietPrompter prompter;
    prompter.rng = &rng;
    platform::MemorySettingsStore settings;
    clsModStampa::Servizi s;
    s.prompter = &prompter;
    s.settings = &settings;
    s.printerName = platform::Printer::rasterPrinterName();
    auto* job = new clsModStampa(s);
    auto* other = new clsModStampa(s);
    const QByteArray base = baseFile();
    const QString path = dir.filePath("f.VLM");
    const QString copy = dir.filePath("g.VLM");
    for (int i = 0; i < fuzz.rounds; ++i) {
        const QByteArray bytes = mutate(base, rng);
        {
            // The scope closes the file before leggiModello opens it, so the read sees every byte
            // written.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        job->NomeDocumento = path;
        // Messages counted from here on belong to this read alone.
        const int before = prompter.messages;
        job->leggiModello();
        // A file cut inside its last entry is read as far as it goes and reported once.
        if (modello::leggiVoci(bytes).troncato) {
            ASSERT_EQ(prompter.messages, before + 1) << i;
            ASSERT_TRUE(
                prompter.last.startsWith("Errore nella lettura del Modello di Stampa.\nFase: "))
                << i;
        }
        // Whatever the input, the job must end with a page list, and every command in it must have
        // a valid name.
        ASSERT_NE(job->Pagine(), nullptr);
        for (const auto& p : *job->Pagine())
            for (const auto& c : p->Comandi()) ASSERT_TRUE(ComandoValido(c->NomeComando)) << i;

        // Whatever was read is written and read back the same: in memory each time,
        // through the files (a safe save syncs the disk) now and then.
        {
            modello::Intestazione h;
            // Writes the pages with a default header and parses the result. The loop below then
            // walks the entries in page order.
            const auto voci = modello::leggiVoci(modello::scrivi(h, *job->Pagine()));
            qsizetype k = 0;
            for (const auto& p : *job->Pagine()) {
                for (const auto& c : p->Comandi()) {
                    ASSERT_LT(k, voci.voci.size());
                    ASSERT_EQ(voci.voci[k].nome, c->NomeComando);
                    // An entry with no specification is compared as an empty string.
                    ASSERT_EQ(voci.voci[k].specifica.value_or(QString()), c->StringaComando);
                    ++k;
                }
            }
            // Equal counts rule out any extra entries after the last command.
            ASSERT_EQ(k, voci.voci.size());
        }
        // Every 50th round, starting at round 0 (50 times in 2500 rounds), the model also goes
        // through a real file. It is saved by job, read by the second job, and compared pair by
        // pair.
        if (i % 50 == 0) {
            job->NomeDocumento = copy;
            job->salvaModello();
            other->NomeDocumento = copy;
            other->leggiModello();
            const auto a = snapshot(*other), b = snapshot(*job);
            // d is the index of the first differing pair, used only in the failure messages. When
            // the sizes match but the lists differ, a[d] and b[d] both exist.
            qsizetype d = 0;
            while (d < a.size() && d < b.size() && a[d] == b[d]) ++d;
            ASSERT_EQ(a.size(), b.size()) << "step " << i << " differs at " << d;
            ASSERT_TRUE(a == b) << "step " << i << " at " << d << ": " << a[d].first.toStdString()
                                << " / " << a[d].second.toStdString() << " vs "
                                << b[d].first.toStdString() << " / " << b[d].second.toStdString();
            ASSERT_EQ(other->stato().attributi.CarattereTesto_gen,
                      job->stato().attributi.CarattereTesto_gen);
        }
    }
    // These checks confirm that the run actually reached both kinds of prompt.
    EXPECT_GT(prompter.inputs, 0);
    EXPECT_GT(prompter.messages, 0);
    job->Release();
    other->Release();
}

TEST(CoreFuzz, MutatedSpecificationStrings) {
    const FuzzSettings fuzz = fuzzSettings(42, 20000);
    std::mt19937 rng(fuzz.seed);
    // The fragments include key names, separators, boolean words, grouped numbers, values too
    // large for the typed readers, a line break, an accented letter and a lone surrogate.
    static const QString pieces[] = {
        "|",           "=",           "x1=",
        "|x1=",        "Col=",        "ColoreOpaco=",
        "Opaco=",      "16.711.680",  "16 711 680",
        "Vero",        "Falso",       "True",
        ",",           ".",           "-",
        "1e40",        "99999999999", " ",
        "\r\n",        "è",           QString(QChar(0xD800)),
        "0",           "7",           "NCar=",
        "NCaratteri=", "Testo=",
    };
    // The keys include the empty string and keys that themselves contain '|'.
    static const QString keys[] = {
        "x1=", "|x1=", "Col=", "Opaco=", "NCar=", "Testo=", "=", "|", "", "x1=|", "|Col=|x"};
    int found = 0;
    for (int i = 0; i < fuzz.rounds; ++i) {
        QString spec;
        // A specification joins 0 to 11 fragments, so it is sometimes empty.
        const int n = static_cast<int>(rng() % 12);
        for (int k = 0; k < n; ++k) spec += pieces[rng() % std::size(pieces)];
        const QString key = keys[rng() % std::size(keys)];
        const std::optional<QString> v = Estrai_Valore(key, spec);
        if (v) {
            ++found;
            ASSERT_FALSE(v->contains(QLatin1Char('|'))) << spec.toStdString();
            const qsizetype p = spec.indexOf(key);
            ASSERT_GE(p, 0);
            // Takes the raw text from the key's first occurrence up to the next '|'. If there is
            // no later '|', indexOf gives -1, the length turns negative, and mid returns the rest.
            // For spec "x1=7" with key "x1=", p = 0 and the length is -1 - 0 - 3 = -4, so mid(3,
            // -4) gives "7".
            const QString raw =
                spec.mid(p + key.size(), spec.indexOf('|', p + key.size()) - p - key.size());
            // For these four raw forms the extractor may return rewritten text, so only the lack
            // of '|' is checked.
            const bool normalised =
                raw == "Vero" || raw == "Falso" || raw == "16.711.680" || raw == "16 711 680";
            if (!normalised) {
                ASSERT_EQ(*v, raw) << spec.toStdString();
            }
        }
        // Typed readings either give a value or fail with the engine's error.
        try {
            // i % 6 rotates through the typed readers, giving each about a sixth of the rounds.
            // Their results are thrown away.
            switch (i % 6) {
                case 0:
                    specifica::numero(key, spec);
                    break;
                case 1:
                    specifica::intero16(key, spec);
                    break;
                case 2:
                    specifica::intero32(key, spec);
                    break;
                case 3:
                    specifica::booleano(key, spec);
                    break;
                case 4:
                    specifica::colore(key, spec);
                    break;
                default:
                    specifica::segnaposto(spec, v.value_or(QString()));
                    break;
            }
        } catch (const Errore& e) {
            // Only type and overflow errors are accepted. Any other Errore fails the assertion,
            // and any other exception type escapes and fails the test.
            ASSERT_TRUE(e.numero() == ErrTipo || e.numero() == ErrOverflow) << e.numero();
        }
    }
    // With 20000 rounds, more than 1000 extractions must succeed.
    EXPECT_GT(found, fuzz.rounds / 20);  // the keys are met often enough to test
}
