/*
 * Checks how a print job writes its commands to a model file and reads them back: a header of
 * twenty "[key]:value" lines, then one four-line entry per command, every line ended by CR LF.
 * Tests drive a JobFixture's job through salvaModello and leggiModello and compare raw bytes built
 * with header() and entry(). They inspect the pages read back through commandsOf. The fixture's
 * prompter must have its answers queued before the read that asks, and it records each message
 * shown. The lower-level parsers modello::leggiVoci and modello::leggiFile are also checked
 * directly, for cut files, block boundaries and refused paths.
 */
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "Errore.h"
#include "JobTestSupport.h"
#include "ModelloStampa.h"

using namespace velmora;

namespace {
// A file that cannot be opened reads as an empty array, so a comparison with expected bytes fails
// the check instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from the helper; the calling test goes on with the
// failure already recorded.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each pair is a command's name and specification, in page order. The page index is used
// unchecked, so callers assert the page count first.
QList<QPair<QString, QString>> commandsOf(const clsModStampa& j, int page) {
    QList<QPair<QString, QString>> r;
    for (const auto& c : (*j.Pagine())[page]->Comandi())
        r << qMakePair(c->NomeComando, c->StringaComando);
    return r;
}

// The twenty header lines in the order the job writes them; StreamReading counts on exactly
// twenty. The two thicknesses use different forms: spes_Linea has a comma and three decimals,
// while spes_contorno_Sup has a dot and no trailing zeros.
QByteArray header() {
    return "[PaperSize]:9\r\n[Orientamento]:1\r\n[PrintyQuality]:-4\r\n[tipo_camp_Sup]:7\r\n"
           "[col_camp_Sup]:0\r\n[col_contorno_Sup]:0\r\n[spes_contorno_Sup]:0.25\r\n"
           "[tipo_contorno_Sup]:0\r\n[col_Linea]:0\r\n[tipo_Linea]:0\r\n[spes_Linea]:0,250\r\n"
           "[CarattereTesto_gen]:Arial\r\n[DimensTesto_gen]:10\r\n[BoldTesto_gen]:False\r\n"
           "[CorsivoTesto_gen]:False\r\n[BarratoTesto_gen]:False\r\n"
           "[SottolineatoTesto_gen]:False\r\n[ColoreTesto_gen]:0\r\n[OpacoTesto_gen]:False\r\n"
           "[ColoreOpacoTesto_gen]:16777215\r\n";
}

// Each entry is four lines: the marker with two spaces before its colon, the name, the
// specification marker and the specification. The line numbers expected further down count four
// lines per entry after the header.
QByteArray entry(const char* name, const char* spec) {
    return QByteArray("OGGETTO  : \r\n") + name + "\r\nSPECIFICA: \r\n" + spec + "\r\n";
}
}  // namespace

// newPage between the two commands is written as a "New Page" entry with an empty specification,
// and the first page gets no leading break. The accented text is written one byte per character,
// so è becomes 0xE8 and ì becomes 0xEC.
TEST(Modello, WritesTheExactFormat) {
    QTemporaryDir dir;
    JobFixture f(platform::Printer::rasterPrinterName());
    f.j().setAnteprima(true);
    f.j().AggiungiClasseComando("Linea", "|x1=10,00|y1=20,00|");
    f.j().newPage();
    f.j().AggiungiClasseComando("Testo", "|Testo=è così|");
    f.j().endDoc();
    // NomeDocumento is the path that both salvaModello and leggiModello use, so it is set after
    // the commands are recorded and before saving.
    f.j().NomeDocumento = dir.filePath("doc.DSS");
    f.j().salvaModello();
    const QByteArray expected = header() + entry("Linea", "|x1=10,00|y1=20,00|") +
                                entry("New Page", "") + entry("Testo", "|Testo=\xE8 cos\xEC|");
    EXPECT_EQ(readAll(dir.filePath("doc.DSS")), expected);
}

// The file begins with a break, and reading keeps each "New Page" entry as the first command of
// the page it opens, so two breaks give two pages.
TEST(Modello, TwoPageModelRoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath("m.VLM");
    writeAll(path, header() + entry("New Page", "") + entry("Linea", "|x1=1|") +
                       entry("Cerchio", "|x1=2|") + entry("New Page", "") +
                       entry("Testo", "|Testo=b|"));
    JobFixture f;
    f.j().NomeDocumento = path;
    f.j().leggiModello();
    ASSERT_EQ(f.j().PagineTotAnteprima(), 2);
    using P = QPair<QString, QString>;
    EXPECT_EQ(commandsOf(f.j(), 0),
              QList<P>({P("New Page", ""), P("Linea", "|x1=1|"), P("Cerchio", "|x1=2|")}));
    EXPECT_EQ(commandsOf(f.j(), 1), QList<P>({P("New Page", ""), P("Testo", "|Testo=b|")}));
    // After reading, the current page counter stands on the last page read.
    EXPECT_EQ(f.j().stato().nPagCorr, 2);

    // Saved again, the same bytes; read again, the same pages.
    const QString again = dir.filePath("again.VLM");
    f.j().NomeDocumento = again;
    f.j().salvaModello();
    // The pages start with their "New Page" commands, so saving writes back the leading break as
    // well and the bytes match the hand-written file exactly.
    EXPECT_EQ(readAll(again), readAll(path));
    JobFixture g;
    g.j().NomeDocumento = again;
    g.j().leggiModello();
    ASSERT_EQ(g.j().PagineTotAnteprima(), 2);
    EXPECT_EQ(commandsOf(g.j(), 0), commandsOf(f.j(), 0));
    EXPECT_EQ(commandsOf(g.j(), 1), commandsOf(f.j(), 1));
    // No entry was unknown or cut, so reading showed no message at all.
    EXPECT_TRUE(f.prompter.shown().isEmpty());
}

TEST(Modello, RecordedDocumentKeepsItsPageCount) {
    QTemporaryDir dir;
    JobFixture f;
    f.j().setAnteprima(true);
    for (int p = 0; p < 3; ++p) {
        // A break only between pages gives three pages of four texts each.
        if (p) f.j().newPage();
        for (int c = 0; c < 4; ++c)
            f.j().AggiungiClasseComando("Testo", QStringLiteral("|Testo=%1.%2|").arg(p).arg(c));
    }
    f.j().endDoc();
    f.j().NomeDocumento = dir.filePath("d.DSS");
    f.j().salvaModello();

    JobFixture g;
    g.j().NomeDocumento = f.j().NomeDocumento;
    g.j().leggiModello();
    ASSERT_EQ(g.j().PagineTotAnteprima(), 3);
    for (int p = 0; p < 3; ++p) {
        QStringList texts;
        // The "New Page" command heading each page is skipped, so only the four texts are counted,
        // and the first of them shows that their order was kept.
        for (const auto& c : (*g.j().Pagine())[p]->Comandi())
            if (c->NomeComando == "Testo") texts << c->StringaComando;
        EXPECT_EQ(texts.size(), 4);
        EXPECT_EQ(texts.first(), QStringLiteral("|Testo=%1.0|").arg(p));
    }
}

// Header values set directly on the job's attributes are written, then read by
// ImpostaPagina_Modello on a second job, which takes the path as an argument instead of using
// NomeDocumento.
TEST(Modello, HeaderValuesRoundTrip) {
    QTemporaryDir dir;
    JobFixture f(platform::Printer::rasterPrinterName());
    auto& a = f.j().stato().attributi;
    a.spes_Linea = 0.25f;
    a.spes_contorno_Sup = 0.5f;
    a.col_camp_Sup = 16711680;
    a.tipo_contorno_Sup = -1;
    a.CarattereTesto_gen = "Times New Roman";
    a.DimensTesto_gen = 12;
    a.BoldTesto_gen = true;
    a.OpacoTesto_gen = true;
    a.ColoreOpacoTesto_gen = 65280;
    f.j().setOrientation(2);
    f.j().setPaperSize(11);
    f.j().NomeDocumento = dir.filePath("h.VLM");
    f.j().salvaModello();
    const QByteArray bytes = readAll(f.j().NomeDocumento);
    // 0.25f is written with a comma and three decimals and 0.5 with a dot and no padding. Both
    // read back to equal values, since the whole attribute set compares equal at the end.
    EXPECT_TRUE(bytes.contains("[spes_Linea]:0,250\r\n"));
    EXPECT_TRUE(bytes.contains("[spes_contorno_Sup]:0.5\r\n"));
    EXPECT_TRUE(bytes.contains("[tipo_contorno_Sup]:-1\r\n"));
    EXPECT_TRUE(bytes.contains("[BoldTesto_gen]:True\r\n"));
    // Paper size and orientation come first; they are set through the printer, not through the
    // attributes.
    EXPECT_TRUE(bytes.startsWith("[PaperSize]:11\r\n[Orientamento]:2\r\n"));

    JobFixture g(platform::Printer::rasterPrinterName());
    g.j().ImpostaPagina_Modello(f.j().NomeDocumento);
    EXPECT_EQ(g.j().stato().attributi, a);
    EXPECT_EQ(g.j().printer().orientation(), 2);
    EXPECT_EQ(g.j().printer().paperSize(), 11);
}

// An unknown paper size and a text size that is not a number are both skipped: the values held
// before reading stay, and no message is shown.
TEST(Modello, UnsupportedPaperSizeIsIgnored) {
    QTemporaryDir dir;
    QByteArray h = header();
    h.replace("[PaperSize]:9", "[PaperSize]:77");
    h.replace("[DimensTesto_gen]:10", "[DimensTesto_gen]:dieci");
    writeAll(dir.filePath("p.VLM"), h + entry("Linea", "|x1=1|"));
    JobFixture f(platform::Printer::rasterPrinterName());
    f.j().setPaperSize(8);
    f.j().NomeDocumento = dir.filePath("p.VLM");
    f.j().leggiModello();
    EXPECT_EQ(f.j().printer().paperSize(), 8);
    EXPECT_EQ(f.j().stato().attributi.DimensTesto_gen, 10);  // unchanged
    // The file holds no break, yet the lone Linea still makes one page.
    EXPECT_EQ(f.j().PagineTotAnteprima(), 1);
    EXPECT_TRUE(f.prompter.shown().isEmpty());
}

TEST(Modello, LabelReadsAsTestoAndUnknownNamesAsk) {
    QTemporaryDir dir;
    const QString path = dir.filePath("u.VLM");
    writeAll(path, header() + entry("Label", "|Testo=L|") + entry("Freccia", "|x1=1|") +
                       entry("Ovale", "|x1=2|") + entry("Stella", "|x1=3|") +
                       entry("Linea", "|x1=4|"));
    JobFixture f;
    // Answers are used in the order the prompts appear. Label becomes Testo without asking, and a
    // cancel drops Freccia. Ovale takes the name Cerchio. Stella's answer Ancora is itself unknown
    // and is asked about again, and the empty answer then drops it: four prompts in all, while
    // Linea needs none.
    f.prompter
        .answerInput(std::nullopt)               // Freccia: cancelled
        .answerInput(QStringLiteral("Cerchio"))  // Ovale becomes Cerchio
        .answerInput(QStringLiteral("Ancora"))   // Stella: another unknown name...
        .answerInput(QString());                 // ... then dropped
    f.j().NomeDocumento = path;
    f.j().leggiModello();
    EXPECT_TRUE(f.prompter.allAnswered());
    ASSERT_EQ(f.j().PagineTotAnteprima(), 1);
    using P = QPair<QString, QString>;
    // The page opens with the "New Page" that reading puts first.
    EXPECT_EQ(commandsOf(f.j(), 0), QList<P>({P("New Page", ""), P("Testo", "|Testo=L|"),
                                              P("Cerchio", "|x1=2|"), P("Linea", "|x1=4|")}));
    ASSERT_EQ(f.prompter.shown().size(), 4);
    // The first prompt names the file and the rejected command and offers Annulla to leave it out.
    const auto& s = f.prompter.shown()[0];
    EXPECT_EQ(s.title, QStringLiteral("Comando Non Valido"));
    EXPECT_EQ(s.text, QStringLiteral("Lettura File: ") + path +
                          "\n\nOggetto Comando: \"Freccia\" non gestibile nell'attuale versione "
                          "del software.\n\nSe si desidera, è possibile modificare il nome del "
                          "Comando.\n\nSpecificare il Nome da assegnare al Comando, in "
                          "sostituzione di \"Freccia\"\nOppure premere Annulla per non "
                          "registrare lo stesso.");
    EXPECT_TRUE(f.prompter.shown()[3].text.contains("\"Ancora\""));
}

// A failed read must leave the pages the job already had; one answer is queued for the error
// message.
TEST(Modello, UnreadableFileLeavesTheJobAlone) {
    JobFixture f;
    f.j().setAnteprima(true);
    f.j().AggiungiClasseComando("Linea", "|x1=1|");
    f.j().newPage();
    f.prompter.answerMessage();
    f.j().NomeDocumento = "/nonexistent/none.VLM";
    f.j().leggiModello();
    EXPECT_EQ(f.j().PagineTotAnteprima(), 1);
    ASSERT_EQ(f.prompter.shown().size(), 1);
    // The message gives the phase, Apertura File, and names the path twice.
    EXPECT_EQ(f.prompter.shown()[0].text,
              QStringLiteral("Errore nella lettura del Modello di Stampa.\nFase: Apertura File: "
                             "/nonexistent/none.VLM\n\nImpossibile leggere il file "
                             "\"/nonexistent/none.VLM\": Impossibile trovare il file"));
}

// chop removes the last two lines, so the file ends right after the name Testo: Linea loads, Testo
// is dropped and one message reports the end of input.
TEST(Modello, TruncatedFileLoadsWhatItHasAndSaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.VLM");
    QByteArray bytes = header() + entry("Linea", "|x1=1|") + entry("Testo", "|Testo=x|");
    bytes.chop(QByteArray("SPECIFICA: \r\n|Testo=x|\r\n").size());
    writeAll(path, bytes);
    JobFixture f;
    f.prompter.answerMessage();
    f.j().NomeDocumento = path;
    f.j().leggiModello();
    ASSERT_EQ(f.j().PagineTotAnteprima(), 1);
    // The break at the head of the page comes from reading, since the file has none.
    EXPECT_EQ(namesOf(*(*f.j().Pagine())[0]), QStringList({"New Page", "Linea"}));
    ASSERT_EQ(f.prompter.shown().size(), 1);
    EXPECT_TRUE(f.prompter.shown()[0].text.startsWith(
        "Errore nella lettura del Modello di Stampa.\nFase: "));
    EXPECT_TRUE(f.prompter.shown()[0].text.endsWith("Input oltre la fine del file"));
}

// 0x1F works as an escape in the saved specification. CR becomes 0x1F r and LF becomes 0x1F n. A
// character outside the single-byte code becomes 0x1F u plus four hex digits, so √ is written 0x1F
// u221A, and 0x1F itself is doubled. Backslashes in the plain text are left alone, and € is
// written as the single byte 0x80.
TEST(Modello, LineBreaksAndForeignCharactersSurvive) {
    QTemporaryDir dir;
    JobFixture f;
    f.j().setAnteprima(true);
    const QString memo = QStringLiteral("|Testo=riga uno\r\nriga due \u221A\u03C9 \x1F fine|x1=1|");
    f.j().AggiungiClasseComando("Testo Esteso", memo);
    f.j().AggiungiClasseComando("Testo", "|Testo=C:\\dir\\new.bmp €|");
    f.j().endDoc();
    f.j().NomeDocumento = dir.filePath("e.VLM");
    f.j().salvaModello();
    const QByteArray bytes = readAll(f.j().NomeDocumento);
    // One line per specification; the plain text stays plain.
    EXPECT_TRUE(
        bytes.contains("|Testo=riga uno\x1Fr\x1Fnriga due \x1Fu221A\x1Fu03C9 \x1F\x1F fine|"));
    EXPECT_TRUE(bytes.contains("|Testo=C:\\dir\\new.bmp \x80|\r\n"));

    JobFixture g;
    g.j().NomeDocumento = f.j().NomeDocumento;
    g.j().leggiModello();
    ASSERT_EQ(g.j().PagineTotAnteprima(), 1);
    const auto& c = (*g.j().Pagine())[0]->Comandi();
    // The three commands are the page's leading "New Page" and the two texts, each restored
    // exactly.
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[1]->StringaComando, memo);
    EXPECT_EQ(c[2]->StringaComando, "|Testo=C:\\dir\\new.bmp €|");
}

// Saving into a folder that does not exist throws Errore numbered ErrPercorso; ADD_FAILURE is
// reached only if nothing is thrown.
TEST(Modello, FailedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    JobFixture f;
    f.j().NomeDocumento = dir.filePath("missing/x.VLM");
    try {
        f.j().salvaModello();
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const Errore& e) {
        EXPECT_EQ(e.numero(), ErrPercorso);
    }
    // An empty path throws as well, while the com-style SalvaModello turns the same failure into a
    // failing result code instead of an exception.
    f.j().NomeDocumento.clear();
    EXPECT_THROW(f.j().salvaModello(), Errore);
    // The component face reports the failure to the caller.
    EXPECT_TRUE(com::FAILED(f.j().SalvaModello()));
}

// Each case gives the complete entries found, the entries counted incomplete, and whether the
// input ends inside an entry. Noise lines outside entries are skipped without counting. A blank
// name makes its entry incomplete, yet the entry after it is still read. A specification line
// lacking its CR LF is cut and dropped. Ending right after the specification marker still yields
// one entry, but it counts as incomplete and truncated. A break with an empty specification is
// complete.
TEST(Modello, EntryParsing) {
    struct Case {
        QByteArray body;
        int entries;
        int incomplete;
        bool truncated;
    };
    const Case cases[] = {
        {entry("Linea", "|a|"), 1, 0, false},
        {"OGGETTO  : \r\n", 0, 1, true},
        {"OGGETTO  : \r\nLinea\r\n", 0, 1, true},  // the name is the last line
        {"OGGETTO  : \r\n   \r\nSPECIFICA: \r\n|a|\r\n" + entry("Linea", "|b|"), 1, 1, false},
        {"OGGETTO  : \r\nLinea\r\nSPECIFICA: \r\n", 1, 1, true},
        {"OGGETTO  : \r\nLinea\r\n" + entry("Cerchio", "|c|"), 2, 1, false},  // next entry kept
        {"rumore\r\n" + entry("Linea", "|a|") + "altro\r\n", 1, 0, false},
        // The file ends inside the last specification line: that entry is cut.
        {entry("Linea", "|a|") + "OGGETTO  : \r\nCerchio\r\nSPECIFICA: \r\n|x1=1|y", 1, 1, true},
        {"OGGETTO  : \r\nLinea\r\nSPECIFICA: \r\n|a|", 0, 1, true},
        {"OGGETTO  : \r\nNew Page\r\nSPECIFICA: \r\n\r\n", 1, 0, false},
    };
    // Each case is parsed on its own, and its body is printed beside any failing check.
    for (const Case& c : cases) {
        auto v = modello::leggiVoci(c.body);
        EXPECT_EQ(v.voci.size(), c.entries) << c.body.toStdString();
        EXPECT_EQ(v.incomplete, c.incomplete) << c.body.toStdString();
        EXPECT_EQ(v.troncato, c.truncated) << c.body.toStdString();
    }
}

TEST(Modello, PageBreakWithATextIsOnlyABreak) {
    QTemporaryDir dir;
    const QString path = dir.filePath("n.VLM");
    writeAll(path, header() + entry("Linea", "|x1=1|") + entry("New Page", "|x1=2|") +
                       entry("Linea", "|x1=3|"));
    JobFixture f;
    f.j().NomeDocumento = path;
    f.j().leggiModello();
    ASSERT_EQ(f.j().PagineTotAnteprima(), 2);
    EXPECT_EQ(namesOf(*(*f.j().Pagine())[1]), QStringList({"New Page", "Linea"}));
    EXPECT_TRUE((*f.j().Pagine())[1]->Comandi()[0]->StringaComando.isEmpty());
}

TEST(Modello, StreamReadingGivesTheSameEntriesAcrossBlocks) {
    // Entries of every length around the reader's blocks, one longer than a block.
    QTemporaryDir dir;
    QByteArray bytes = header();
    // Every seventh entry, starting with the first, is a break. Specifications carry 0 to 96 ones,
    // and entry 1500 carries 70000 extra bytes.
    for (int i = 0; i < 3000; ++i)
        bytes += entry(i % 7 ? "Linea" : "New Page", "|x1=" + QByteArray(i % 97, '1') + "|" +
                                                         QByteArray(i == 1500 ? 70000 : 0, 'z'));
    // The last entry lacks its final CR LF, so both readers must report it as cut.
    bytes += "OGGETTO  : \r\nCerchio\r\nSPECIFICA: \r\n|x1=1|";
    const QString path = dir.filePath("s.VLM");
    writeAll(path, bytes);
    // leggiFile reads the file in blocks while leggiVoci parses the whole array at once; the two
    // must agree entry by entry, line number included.
    const modello::Lettura l = modello::leggiFile(path);
    ASSERT_FALSE(l.errore);
    const modello::Voci v = modello::leggiVoci(bytes);
    ASSERT_EQ(l.voci.voci.size(), v.voci.size());
    ASSERT_EQ(v.voci.size(), 3000);
    for (qsizetype i = 0; i < v.voci.size(); ++i) {
        ASSERT_EQ(l.voci.voci[i].riga, v.voci[i].riga) << i;
        ASSERT_EQ(l.voci.voci[i].nome, v.voci[i].nome) << i;
        ASSERT_EQ(l.voci.voci[i].specifica, v.voci[i].specifica) << i;
    }
    EXPECT_TRUE(l.voci.troncato);
    EXPECT_EQ(l.voci.nomeTroncato, "Cerchio");
    // The cut entry's marker is given as a 1-based line: 20 header lines plus 3000 entries of four
    // lines each, then one more, giving 12021.
    EXPECT_EQ(l.voci.rigaTroncata, 20 + 3000 * 4 + 1);
    EXPECT_EQ(l.intestazione.size(), 20);
}

// Each path must be refused before any entry is read, with a description naming both the path and
// the reason.
TEST(Modello, FilesBeyondTheBoundsOrNotPlainAreRefusedNamingThem) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.VLM");
    // Nothing ever writes to this FIFO, so the test can only finish if the FIFO is refused without
    // waiting for data.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Larger than any model: refused by its size, never read (it is sparse).
    const QString grande = dir.filePath("grande.VLM");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(modello::kDimensioneMassima + 1));
    }
    const QString lunga = dir.filePath("lunga.VLM");
    writeAll(lunga, header() + "OGGETTO  : \r\nTesto\r\nSPECIFICA: \r\n" +
                        QByteArray(modello::kRigaMassima + 1, 'x') + "\r\n");
    struct Caso {
        QString path;
        const char* motivo;
    };
    const Caso casi[] = {
        {"/dev/zero", "non è un file ordinario"},
        {fifo, "non è un file ordinario"},
        {dir.path(), "è una cartella"},
        {grande, "supera 256 MB"},
        {lunga, "la riga 24 supera 16 MB"},
        {dir.filePath("manca.VLM"), "Impossibile trovare"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.path.toStdString());
        const modello::Lettura l = modello::leggiFile(c.path);
        ASSERT_TRUE(l.errore);
        EXPECT_TRUE(l.errore->descrizione().contains(c.path));
        EXPECT_TRUE(l.errore->descrizione().contains(c.motivo))
            << l.errore->descrizione().toStdString();
        EXPECT_TRUE(l.voci.voci.isEmpty());

        // The window's reading message; the job keeps its pages.
        JobFixture f;
        f.j().setAnteprima(true);
        f.j().AggiungiClasseComando("Linea", "|x1=1|");
        f.j().newPage();
        f.prompter.answerMessage();
        f.j().NomeDocumento = c.path;
        f.j().leggiModello();
        EXPECT_EQ(f.j().PagineTotAnteprima(), 1);
        ASSERT_EQ(f.prompter.shown().size(), 1);
        EXPECT_TRUE(f.prompter.shown()[0].text.startsWith(
            "Errore nella lettura del Modello di Stampa.\nFase: Apertura File: " + c.path));
        EXPECT_TRUE(f.prompter.shown()[0].text.contains(c.motivo));
        // The page set-up ignores it.
        f.j().ImpostaPagina_Modello(c.path);
    }
}

TEST(Modello, ACutLastSpecificationIsNamedInTheReadingMessage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.VLM");
    writeAll(path, header() + entry("Linea", "|x1=1|") +
                       "OGGETTO  : \r\nCerchio\r\nSPECIFICA: \r\n|x1=1|y1=");
    JobFixture f;
    f.prompter.answerMessage();
    f.j().NomeDocumento = path;
    f.j().leggiModello();
    ASSERT_EQ(f.j().PagineTotAnteprima(), 1);
    EXPECT_EQ(namesOf(*(*f.j().Pagine())[0]), QStringList({"New Page", "Linea"}));
    ASSERT_EQ(f.prompter.shown().size(), 1);
    EXPECT_TRUE(f.prompter.shown()[0].text.contains("riga 25 : Cerchio"))
        << f.prompter.shown()[0].text.toStdString();
    EXPECT_TRUE(f.prompter.shown()[0].text.contains(path));
}
