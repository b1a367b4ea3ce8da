#pragma once

// A page to draw on: a preview job with one page shown on a page picture at a
// known scale, scripted prompts and window-less dialogs, and the tool manager.
// Events are given in paper millimetres and sent as the pointer brings them
// (screen millimetres: paper millimetres times the scale).

#include <QStringList>

#include <utility>

#include "GestoreStrumenti.h"
#include "JobTestSupport.h"
#include "Surface.h"

struct TavoloDisegno : velmora::designer::ContestoStrumenti {
    JobFixture f;
    platform::PictureSurface pic{794, 1123, 96};
    velmora::designer::GestoreStrumenti g{*this};
    int ridisegni = 0;
    int disegnati = 0;
    int attese = 0;  // waits begun and not ended

    explicit TavoloDisegno(float fattoreScala = 1) {
        f.j().setAnteprima(true);
        f.j().aggiungiPagina();
        velmora::JobState& s = f.j().stato();
        s.nPagCorr = 1;
        comandi().clear();  // an empty page, without the page mark the job put there
        s.PicPrinter = &pic;
        s.FattoreScala = fattoreScala;
        s.attributi.col_Linea = 255;
        s.attributi.tipo_Linea = 0;
        s.attributi.spes_Linea = 2;
        s.attributi.col_contorno_Sup = 65280;
        s.attributi.tipo_contorno_Sup = 1;
        s.attributi.spes_contorno_Sup = 0.5f;
        s.attributi.tipo_camp_Sup = 6;
        s.attributi.col_camp_Sup = 16711680;
    }

    velmora::clsModStampa* motore() override { return &f.j(); }
    platform::Prompter& prompter() override { return f.prompter; }
    void VisualizzaPagina() override { ++ridisegni; }
    void paginaDisegnata() override { ++disegnati; }
    double larghezzaPaginaMm() const override { return 210; }
    void attesa(bool on) override { attese += on ? 1 : -1; }

    // The job's own window-less dialogs, scripted by the tests.
    velmora::DialoghiSenzaFinestra& dialoghi() {
        return dynamic_cast<velmora::DialoghiSenzaFinestra&>(f.j().dialoghi());
    }
    float fs() { return f.j().stato().FattoreScala; }
    void muovi(double x, double y) { g.mousesposta(x * fs(), y * fs()); }
    void clic(double x, double y) {
        muovi(x, y);
        g.premuto(x * fs(), y * fs(), velmora::designer::GestoreStrumenti::Pulsante::Sinistro);
    }
    void destro() { g.premuto(0, 0, velmora::designer::GestoreStrumenti::Pulsante::Altro); }

    velmora::ClsPagina::Collezione& comandi() { return (*f.j().Pagine())[0]->Comandi(); }
    // The recorded commands as "name spec".
    QStringList registrati() {
        QStringList r;
        for (const auto& c : comandi()) r << c->NomeComando + QLatin1Char(' ') + c->StringaComando;
        return r;
    }
    void aggiungi(const QString& nome, const QString& spec) {
        comandi().append(std::make_shared<velmora::ClsComandi>(nome, spec));
    }
};
