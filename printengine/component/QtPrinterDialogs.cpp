/*
 * Shows Qt's print and page set-up dialogs for a platform::Printer. Both dialogs work on a
 * throw-away QPrinter that perDialogo builds from the printer's current paper, orientation and
 * copies. The page set-up result is read back from that device into ImpostazioniDocumento, with
 * the page size mapped by codiceFormato to a known paper code. For printers that are not
 * installed, properties goes through the page set-up dialog and applies its orientation and paper
 * code to the printer.
 */
#include "QtPrinterDialogs.h"

#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <cmath>

#include "Printer.h"

namespace velmora {

namespace {
// A device for the dialogs carrying the printer's current settings.
std::unique_ptr<QPrinter> perDialogo(const platform::Printer& p) {
    std::unique_ptr<QPrinter> q;
    // An installed printer gets its own device so the dialog shows its options; any other becomes
    // a PDF device, which has no driver settings.
    if (p.kind() == platform::Printer::Kind::Installed)
        q = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(p.deviceName()));
    else {
        q = std::make_unique<QPrinter>();
        q->setOutputFormat(QPrinter::PdfFormat);
    }
    // A paper code with no known size, meaning an empty size, falls back to the printer's own page
    // size in millimetres.
    q->setPageSize(QPageSize(platform::Printer::paperSizeMillimetres(p.paperSize()).isEmpty()
                                 ? p.pageSizeMillimetres()
                                 : platform::Printer::paperSizeMillimetres(p.paperSize()),
                             QPageSize::Millimeter));
    q->setPageOrientation(p.orientation() == platform::Printer::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    q->setCopyCount(p.copies());
    return q;
}

int codiceFormato(const QSizeF& mm, int attuale) {
    // The first code in this order whose size is within 1.5 mm of the page in both width and
    // height wins. For example, a page of 210.4 × 296.8 mm matches a code sized 210 × 297. With no
    // match, the current code is kept.
    for (int c : {9, 8, 11, 1, 5, 3, 4, 6, 7, 12, 13, 14, 15, 19}) {
        QSizeF s = platform::Printer::paperSizeMillimetres(c);
        if ((std::abs(s.width() - mm.width()) < 1.5 && std::abs(s.height() - mm.height()) < 1.5))
            return c;
    }
    return attuale;
}
}  // namespace

bool QtPrinterDialogs::properties(platform::Printer& printer, int32_t hwnd) {
    // The built-in printers have no driver of their own: their properties are the page's.
    if (printer.kind() != platform::Printer::Kind::Installed) {
        std::optional<ImpostazioniDocumento> s = documentSetup(printer, hwnd);
        if (!s) return false;
        // Only orientation and paper code are applied to the printer here; copies and quality in
        // the result are not.
        printer.setOrientation(s->orientamento);
        printer.setPaperSize(s->formato);
        return true;
    }
    auto q = perDialogo(printer);
    QPrintDialog d(q.get());
    d.setWindowTitle(QStringLiteral("Proprietà stampante"));
    d.setOption(QAbstractPrintDialog::PrintToFile, false);
    // The dialog confirms settings here; it does not print.
    for (QDialogButtonBox* box : d.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    // The result is only whether the user accepted the dialog.
    return d.exec() == QDialog::Accepted;
}

std::optional<ImpostazioniDocumento> QtPrinterDialogs::documentSetup(platform::Printer& printer,
                                                                     int32_t) {
    auto q = perDialogo(printer);
    QPageSetupDialog d(q.get());
    d.setWindowTitle(QStringLiteral("Imposta pagina - %1").arg(printer.deviceName()));
    // A cancelled dialog yields no value, so properties returns false without touching the
    // printer.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    ImpostazioniDocumento s;
    const QPageLayout l = q->pageLayout();
    s.orientamento = l.orientation() == QPageLayout::Landscape ? platform::Printer::Landscape
                                                               : platform::Printer::Portrait;
    s.copie = q->copyCount();
    // The page set-up dialog has no quality control, so the printer's current value passes
    // through.
    s.qualita = printer.printQuality();
    s.formato = codiceFormato(l.pageSize().size(QPageSize::Millimeter), printer.paperSize());
    return s;
}

}  // namespace velmora
