#pragma once

// Small widgets the two calculators share: field key rules, the zone map,
// clickable captions and the explanatory pictures.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "ZoneMap.h"

class QSvgRenderer;
class QComboBox;
class QCompleter;
class QHBoxLayout;
class QPushButton;

namespace climate {

struct Place;

// In value fields a typed "." becomes ","; altitude fields take whole metres
// and refuse both separators.
enum class KeyRule { DecimalComma, WholeNumber };
void installKeyRule(QLineEdit* field, KeyRule rule);

// A caption that chooses something when clicked (the province and region lists).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// The coloured map of Italy; clicking an area that chooses a zone emits zoneClicked.
class ZoneMapWidget : public QWidget {
    Q_OBJECT
public:
    explicit ZoneMapWidget(ZoneMap::Kind kind, QWidget* parent = nullptr);
    ~ZoneMapWidget() override;

    // The snow map's zones follow the edition's province lists.
    void setNorm(Norm norm);
    const ZoneMap& map() const { return map_; }
    // Area under a point of the widget, -1 when none.
    int areaAtWidgetPoint(const QPointF& p) const;
    // A point of the widget inside the area (for a click on it).
    QPoint widgetPointOf(int area) const;

signals:
    void zoneClicked(int zone);
    // A region whose provinces lie in several zones: the user picks the province.
    void mixedAreaClicked(int area, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    QTransform toWidget() const;
    void setHover(int area);

    ZoneMap::Kind kind_;
    ZoneMap map_;
    std::unique_ptr<QSvgRenderer> renderer_;
    int hover_ = -1;
};

// Diagonal stripes in the colours of several zones (mixed regions and their legend).
QBrush stripedBrush(const QList<QColor>& colours, int width = 4);

// Roof section with the snow lying on it: one pitch or two.
class RoofPicture : public QWidget {
    Q_OBJECT
public:
    explicit RoofPicture(QWidget* parent = nullptr);
    void setPitches(int pitches);
    int pitches() const { return pitches_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int pitches_ = 1;
};

// ce(z) of the five exposure categories (ct = 1), the one in use drawn thicker.
class ExposureFigure : public QWidget {
    Q_OBJECT
public:
    explicit ExposureFigure(QWidget* parent = nullptr);
    void setCategory(const QString& category);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString category_;
};

// External pressure coefficients of a building with a pitched roof.
class PressureCoefficientPicture : public QWidget {
    Q_OBJECT
public:
    explicit PressureCoefficientPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The "Comune/Provincia" field: completes on every municipality ("Name (XX)") and every
// province ("Provincia di Name (XX)"), with accents, apostrophes and blanks folded.
class PlaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PlaceEdit(QWidget* parent = nullptr);
    // Lists the places matching `typed` under the field (none for less than two letters).
    void showMatches(const QString& typed);
    QCompleter* placeCompleter() const { return completer_; }
signals:
    // Enter, a completion chosen, or the focus leaving after an edit.
    void placeCommitted();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    QCompleter* completer_;
    bool edited_ = false;
};

// The edition choice of both calculators: "D.M. 14/01/2008", "D.M. 17/01/2018".
QComboBox* normChoice(QWidget* parent);
Norm normOf(const QComboBox* choice);
void setNormOf(QComboBox* choice, Norm norm);

// Selects a field's text and gives it the focus, after a refused value.
void selectField(QLineEdit* field);

// A word-wrapped caption, dark red when it warns.
QLabel* noteLabel(QWidget* parent, bool warning);
// A read-only result the tab key passes over; with a width, fixed and right-aligned.
QLineEdit* outputField(QWidget* parent, int width = -1);
// A right-aligned value field of fixed width with its key rule.
QLineEdit* inputField(QWidget* parent, const QString& text, KeyRule rule, int width = 60);

// The "Norma" and "Comune/Provincia" row above both calculators' zone maps.
QHBoxLayout* normPlaceRow(QWidget* page, QComboBox* norm, PlaceEdit* place);
// "Applica" (the default) and "Annulla", right-aligned.
QHBoxLayout* applyCancelRow(QWidget* dialog, QPushButton*& apply, QPushButton*& cancel);

// Reads the place typed in `field` into `place`. Empty: no place, the field cleared.
// Not found: no place, `note` says why and, when several municipalities share the name, the
// field lists them. Found: the field shows the place as it is written.
enum class PlaceReading { Empty, NotFound, Found };
PlaceReading readPlace(const QString& text, PlaceEdit* field, QLabel* note, Place& place);

}  // namespace climate
