/*
 * Shows the program's prompts through Qt: message boxes whose buttons, icon and default come from
 * a packed style value, a text input, open and save file dialogs fed by pipe-separated filter
 * strings, a colour picker and a font dialog of its own. Each dialog is modal and is parented to
 * parent(). A cancelled dialog gives std::nullopt, so callers can tell a cancel apart from an
 * empty answer.
 */
#include "QtPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {
// Maps a button code to Qt's standard button. An unknown code becomes Ok, so two unknown codes in
// one style would share a single Qt button.
QMessageBox::StandardButton qtButton(int r) {
    switch (r) {
        case vbOK:
            return QMessageBox::Ok;
        case vbCancel:
            return QMessageBox::Cancel;
        case vbAbort:
            return QMessageBox::Abort;
        case vbRetry:
            return QMessageBox::Retry;
        case vbIgnore:
            return QMessageBox::Ignore;
        case vbYes:
            return QMessageBox::Yes;
        case vbNo:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}
}  // namespace

QWidget* QtPrompter::parent() const {
    return parentWidget ? parentWidget : QApplication::activeWindow();
}

int QtPrompter::message(const QString& text, int style, const QString& title) {
    QMessageBox box(parent());
    // An empty title falls back to the application name, as in input().
    box.setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    box.setText(text);
    // Only the bits under 0x70 choose the icon; a value there that matches no case shows no icon.
    switch (style & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    // Buttons are added in the order buttonsOf returns them, and the clicked one is searched for
    // in that same order below.
    const QList<int> buttons = buttonsOf(style);
    for (int b : buttons) box.addButton(qtButton(b));
    box.setDefaultButton(qtButton(defaultButtonOf(style)));
    // Escape is bound to Cancel only when the style offers Cancel; otherwise no escape button is
    // set here.
    if (buttons.contains(vbCancel)) box.setEscapeButton(qtButton(vbCancel));
    box.exec();
    // The result is the style's own code, found by matching the clicked Qt button back through
    // qtButton. Closing the box without a listed button gives Cancel when it is offered, else the
    // last button.
    QAbstractButton* clicked = box.clickedButton();
    for (int b : buttons)
        if (box.button(qtButton(b)) == clicked) return b;
    return buttons.contains(vbCancel) ? vbCancel : buttons.last();
}

std::optional<QString> QtPrompter::input(const QString& prompt, const QString& title,
                                         const QString& def) {
    // ok stays false on cancel, which yields nullopt even when def was not empty.
    bool ok = false;
    QString text = QInputDialog::getText(
        parent(), title.isEmpty() ? QCoreApplication::applicationName() : title, prompt,
        QLineEdit::Normal, def, &ok);
    if (!ok) return std::nullopt;
    return text;
}

// Turns "desc|patterns|desc|patterns" into Qt entries of the form "desc (p1 p2)". For "Images
// (*.bmp)|*.bmp;*.JPG|All|*.*" the result is "Images (*.bmp *.JPG *.jpg)" and "All (*.*)". A
// trailing description with no pattern after it is dropped.
QStringList QtPrompter::qtFilters(const QString& filter) {
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // File names are case-sensitive here: "*.BMP" must find "photo.bmp" too.
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << p;
            // The lower-case form is added only when it differs, so a pattern already in lower
            // case is not listed twice.
            if (p.toLower() != p) patterns << p.toLower();
        }
        const QString pattern = patterns.join(QLatin1Char(' '));
        QString desc = parts[i];
        // Descriptions often repeat the pattern already.
        if (desc.contains(QLatin1Char('(')))
            desc = desc.left(desc.indexOf(QLatin1Char('('))).trimmed();
        out << QStringLiteral("%1 (%2)").arg(desc, pattern);
    }
    return out;
}

namespace {
// Shared by openFile and saveFile: saving accepts a name that does not exist yet, while opening
// requires an existing file. Only the first selected file is returned; a cancel or an empty
// selection gives nullopt.
std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& req, bool save) {
    QFileDialog dlg(parent, req.title);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The callers ask about overwriting themselves.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = QtPrompter::qtFilters(req.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // filterIndex counts from 1; an index outside the list, 0 for example, selects the first
        // filter.
        dlg.selectNameFilter(filters.value(req.filterIndex - 1, filters.first()));
    }
    if (!req.initDir.isEmpty()) dlg.setDirectory(req.initDir);
    if (!req.fileName.isEmpty()) dlg.selectFile(req.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first();
}
}  // namespace

std::optional<QString> QtPrompter::openFile(const FileDialogRequest& req) {
    return runFileDialog(parent(), req, false);
}

std::optional<QString> QtPrompter::saveFile(const FileDialogRequest& req) {
    return runFileDialog(parent(), req, true);
}

std::optional<uint32_t> QtPrompter::chooseColor(uint32_t initial) {
    // The integer holds red in the low byte, then green, then blue, so 0x0000FF starts on pure
    // red. The top byte is ignored on input and is always zero in the result.
    QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    QColor c = QColorDialog::getColor(start, parent());
    if (!c.isValid()) return std::nullopt;
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

// Qt's font dialog has no colour and rounds sizes to whole points: our own
// keeps both, as the designer's fonts carry a colour and fractional sizes.
std::optional<FontChoice> QtPrompter::chooseFont(const FontChoice& initial) {
    // Every widget below is a child of dlg and is freed with it; the connections use dlg as their
    // context.
    QDialog dlg(parent());
    dlg.setWindowTitle(QStringLiteral("Carattere"));
    auto* nome = new QFontComboBox(&dlg);
    nome->setObjectName(QStringLiteral("nome"));
    // This is set before any connection exists, so this first selection neither marks nomeScelto
    // nor calls aggiorna.
    nome->setCurrentFont(QFont(initial.name));
    auto* dim = new QDoubleSpinBox(&dlg);
    dim->setObjectName(QStringLiteral("dimensione"));
    dim->setRange(1, 999);
    dim->setDecimals(2);
    dim->setSingleStep(0.5);
    // A size of zero or less starts at 10; the spin box clamps other values to 1 through 999 with
    // two decimals.
    dim->setValue(initial.size > 0 ? initial.size : 10);
    auto* grassetto = new QCheckBox(QStringLiteral("Grassetto"), &dlg);
    auto* corsivo = new QCheckBox(QStringLiteral("Corsivo"), &dlg);
    auto* barrato = new QCheckBox(QStringLiteral("Barrato"), &dlg);
    auto* sottolineato = new QCheckBox(QStringLiteral("Sottolineato"), &dlg);
    grassetto->setChecked(initial.bold);
    corsivo->setChecked(initial.italic);
    barrato->setChecked(initial.strikeout);
    sottolineato->setChecked(initial.underline);
    // Only the low 24 bits are kept, in the same byte order that chooseColor uses.
    uint32_t colore = initial.color & 0xFFFFFF;
    auto* pulsanteColore = new QPushButton(QStringLiteral("Colore..."), &dlg);
    auto* esempio = new QLabel(QStringLiteral("AaBbYyZz"), &dlg);
    esempio->setAlignment(Qt::AlignCenter);
    esempio->setMinimumSize(260, 70);
    esempio->setFrameShape(QFrame::StyledPanel);
    auto toQ = [](uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    // Rebuilds the sample's font and text colour and the colour button's swatch from the current
    // controls; every control calls it on change.
    auto aggiorna = [&] {
        QFont f = nome->currentFont();
        f.setPointSizeF(dim->value());
        f.setBold(grassetto->isChecked());
        f.setItalic(corsivo->isChecked());
        f.setStrikeOut(barrato->isChecked());
        f.setUnderline(sottolineato->isChecked());
        esempio->setFont(f);
        QPalette pal = esempio->palette();
        pal.setColor(QPalette::WindowText, toQ(colore));
        esempio->setPalette(pal);
        QPixmap pm(14, 14);
        pm.fill(toQ(colore));
        pulsanteColore->setIcon(QIcon(pm));
    };
    // A name the list does not hold (a substituted font) stays unless the user picks another.
    bool nomeScelto = false;
    QObject::connect(nome, &QFontComboBox::currentFontChanged, &dlg, [&] {
        nomeScelto = true;
        aggiorna();
    });
    QObject::connect(dim, &QDoubleSpinBox::valueChanged, &dlg, aggiorna);
    for (QCheckBox* c : {grassetto, corsivo, barrato, sottolineato})
        QObject::connect(c, &QCheckBox::toggled, &dlg, aggiorna);
    QObject::connect(pulsanteColore, &QPushButton::clicked, &dlg, [&] {
        if (auto c = chooseColor(colore)) {
            colore = *c;
            aggiorna();
        }
    });
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto* g = new QGridLayout(&dlg);
    g->addWidget(new QLabel(QStringLiteral("Carattere:"), &dlg), 0, 0);
    g->addWidget(nome, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Dimensione:"), &dlg), 1, 0);
    g->addWidget(dim, 1, 1);
    g->addWidget(grassetto, 2, 0);
    g->addWidget(corsivo, 2, 1);
    g->addWidget(barrato, 3, 0);
    g->addWidget(sottolineato, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Colore:"), &dlg), 4, 0);
    g->addWidget(pulsanteColore, 4, 1);
    g->addWidget(esempio, 5, 0, 1, 3);
    g->addWidget(pulsanti, 6, 0, 1, 3);
    // Called once by hand, because the setters above ran before the connections existed.
    aggiorna();
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    // Starting from initial lets any field the dialog does not show pass through unchanged.
    FontChoice out = initial;
    // An empty initial name takes whatever family the combo box shows.
    if (nomeScelto || initial.name.isEmpty()) out.name = nome->currentFont().family();
    out.size = dim->value();
    out.bold = grassetto->isChecked();
    out.italic = corsivo->isChecked();
    out.underline = sottolineato->isChecked();
    out.strikeout = barrato->isChecked();
    out.color = colore;
    return out;
}

void QtPrompter::beep() {
    QApplication::beep();
}

}  // namespace platform
