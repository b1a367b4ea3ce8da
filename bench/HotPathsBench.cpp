// The drawing paths that grow with their input, on the raster printer at 150 dpi
// as the command line renders: memos of 24,000 and 240,000 characters with line
// spacing 4 and 0, the memo layout alone, polylines and surfaces up to the most
// vertices a command may have, and the body-row and label grids at their largest.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include "Printer.h"
#include "Prompter.h"
#include "RigheMemo.h"
#include "SettingsStore.h"
#include "ValoriComando.h"
#include "clsModStampa.h"

namespace {

using velmora::specifica::fisso2;
using velmora::specifica::fisso3;

const QString kCoda =
    "|Carattere=Arial|Altezza=10,00|Col=0|Grassetto=False|Sottolineato=False|Barrato=False|"
    "Corsivo=False|Opaco=False|ColoreOpaco=16777215|";

QString parole(qsizetype n) {
    static const char* const p[] = {"carico",   "solaio",   "neve", "vento", "tegole",
                                    "intonaco", "massetto", "a",    "di",    "pavimento"};
    QString t;
    t.reserve(n + 16);
    for (int i = 0; t.size() < n; ++i) t += QString::fromLatin1(p[(i * 7) % 10]) + ' ';
    return t;
}

QString vertici(int n) {
    QString s = "|nVert=" + QString::number(n);
    for (int k = 1; k <= n; ++k)
        s += QStringLiteral("|x%1=%2|y%1=%3")
                 .arg(k)
                 .arg(fisso3(10 + 180.0 * k / n))
                 .arg(fisso3(20 + (k % 50) * 3));
    return s;
}

// A job drawing on the raster printer at 150 dpi, one page open.
struct Carta {
    platform::ConsolePrompter prompter;
    platform::MemorySettingsStore settings;
    velmora::clsModStampa* job = nullptr;

    Carta() {
        velmora::clsModStampa::Servizi s;
        s.prompter = &prompter;
        s.settings = &settings;
        s.printerName = platform::Printer::rasterPrinterName();
        job = new velmora::clsModStampa(s);
        job->printer().setResolution(150);
        job->printer().beginDoc();
    }
    ~Carta() {
        job->printer().killDoc();
        job->Release();
    }
    // Records the commands as page 1, replayed by StampaPagina as the command line does.
    void pagina(const QList<QPair<QString, QString>>& comandi) {
        job->setAnteprima(true);
        for (const auto& c : comandi) job->AggiungiClasseComando(c.first, c.second);
        job->newPage();
    }
};

void BM_Memo(benchmark::State& state) {
    Carta c;
    const QString spec =
        "|Testo=" + parole(state.range(0)) +
        "|x1=20,00|y1=20,00|NCar=80|Interlinea=" + QString::number(state.range(1)) + kCoda;
    for (auto _ : state) c.job->StampaMemo(spec, true);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Memo)
    ->Args({24000, 4})
    ->Args({240000, 4})
    ->Args({24000, 0})
    ->Args({240000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_MemoLayoutOnly(benchmark::State& state) {
    const QString t = parole(state.range(0));
    const int nCar = int(state.range(1));
    for (auto _ : state) {
        velmora::RigheMemo righe(t, nCar);
        int n = 0;
        while (righe.prossima()) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MemoLayoutOnly)
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 2, 80}})
    ->Unit(benchmark::kMillisecond);

void BM_Polilinea(benchmark::State& state) {
    Carta c;
    const QString spec = vertici(int(state.range(0))) + "|Col=0|TipoCont=0|SpesCont=0|";
    for (auto _ : state) c.job->stampaPolilinea(spec, true);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Polilinea)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_Superficie(benchmark::State& state) {
    Carta c;
    const QString spec =
        vertici(int(state.range(0))) + "|Col=0|TipoCont=0|SpesCont=0|Campitura=7|ColCamp=0|";
    for (auto _ : state) c.job->stampaSuperficie(spec, true);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Superficie)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);

QString colonna(double x1, double x2) {
    return "|Campo=Descrizione|x1=" + fisso2(x1) + "|x2=" + fisso2(x2) +
           "|Y=60,00|Carattere=Arial|Altezza=10,00|Col=0|Angolo=0|Grassetto=False|"
           "Sottolineato=False|Barrato=False|Corsivo=False|Opaco=False|ColoreOpaco=16777215|"
           "DX=1,00|NCar=30|";
}

// Rows of 5 mm (most of them below the page) and of 0.005 mm (all on it).
void BM_GrigliaRighe(benchmark::State& state) {
    Carta c;
    const QString spec =
        QStringLiteral(
            "|NRighexPagina=%1|Altezza=%2|Linee Verticali=SI|Linee Orizzontali=SI|Col=0|"
            "TipoCont=0|SpesCont=0,00|")
            .arg(state.range(0))
            .arg(state.range(1) == 0 ? "5,00" : "0,005");
    c.pagina({{"Campo Colonna", colonna(20, 90)},
              {"Campo Colonna", colonna(90, 120)},
              {"Impostazioni Righe", spec}});
    for (auto _ : state) c.job->StampaPagina(1);
}
BENCHMARK(BM_GrigliaRighe)
    ->Args({1000, 0})
    ->Args({32767, 0})
    ->Args({1000, 1})
    ->Args({32767, 1})
    ->Unit(benchmark::kMillisecond);

// The most labels a grid may have, of a rectangle and a text; and a hundred of a
// polyline of 2,000 vertices.
void BM_GrigliaEtichette(benchmark::State& state) {
    Carta c;
    const bool polilinea = state.range(0) == 1;
    const QString griglia = polilinea ? "|NX=10|DX=2|NY=10|DY=3|" : "|NX=100|DX=2|NY=100|DY=3|";
    if (polilinea)
        c.pagina({{"Polilinea", vertici(2000) + "|Col=0|TipoCont=0|SpesCont=0|"},
                  {"Array Etichette", griglia}});
    else
        c.pagina({{"Rettangolo",
                   "|x1=5,000|y1=5,000|x2=25,000|y2=5,000|x3=25,000|y3=15,000|x4=5,000|"
                   "y4=15,000|Col=0|TipoCont=0|SpesCont=0|Campitura=7|ColCamp=0|"},
                  {"Testo",
                   "|Testo=Etichetta|x1=6,00|y1=6,00|Altezza=6,00|Angolo=0" + kCoda + "NCar=0|"},
                  {"Array Etichette", griglia}});
    for (auto _ : state) c.job->StampaPagina(1);
}
BENCHMARK(BM_GrigliaEtichette)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
