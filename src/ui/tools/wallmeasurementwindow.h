// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "astro/wallmeasure.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace umbrak {

struct Sundial;

// "Mesure du mur": the wall's declination and inclination fitted to the shadows of a nail on a
// board held against it, or its declination from two points of a map, and the hours of sun it
// gets through the year. Non-modal; the readings stay in it while it lives. Controls:
// ReadingsGrid, AjouterBtn, SupprimerBtn, CollerBtn, ImporterBtn, ExporterBtn, VerticalBox,
// RefractionBox, AppliquerBtn; on the map tab LatGaucheEdit, LonGaucheEdit, LatDroiteEdit,
// LonDroiteEdit, AppliquerCarteBtn; on the sunlight tab SunlightGrid.
// Form "MesureMur".
class WallMeasurementWindow : public QDialog {
    Q_OBJECT

public:
    // Writes a declination, and an inclination when given, into the dial (degrees).
    using ApplyWall = std::function<void(double declinationDeg, std::optional<double> inclination)>;

    explicit WallMeasurementWindow(QWidget* parent = nullptr);

    // The dial whose place and time the readings are read in, and what Apply calls.
    void SetDial(const Sundial* dial, ApplyWall apply);

    // The grid's columns.
    enum Column { DateColumn, TimeColumn, XColumn, YColumn, LengthColumn, ResidualColumn };

    // The fit of the readings of the grid as it stands, and the grid row of each reading.
    const WallMeasurement& Measurement() const { return measurement_; }
    const std::vector<int>& ReadingRows() const { return readingRows_; }

    // The fit again, from the grid, the boxes and the dial; every result shown follows.
    void Recompute();

    // Control "AjouterBtn": an empty row, the date and length of the last one copied into it.
    void AddRow();
    // Control "SupprimerBtn": the selected rows go.
    void RemoveRows();
    // Control "CollerBtn": rows of the clipboard's text (tabs, semicolons or commas, a header
    // line or not) added after the others; a text that cannot be read adds nothing and says why.
    void PasteRows();
    // Control "ImporterBtn": the grid becomes the readings of a file.
    void ImportReadings();
    // Control "ExporterBtn": the readings of the grid written to a file.
    void ExportReadings();
    // Control "AppliquerBtn": the fitted wall into the dial.
    void ApplyFit();
    // Control "AppliquerCarteBtn": the map's declination into the dial.
    void ApplyMapDeclination();

private:
    QWidget* NewBoardTab();
    QWidget* NewMapTab();
    QWidget* NewSunlightTab();
    void ConnectBoard();
    // Replaces (or, when `append`, extends) the grid with these readings.
    void FillRows(const std::vector<WallReading>& readings, bool append);
    // Reads a whole text as a readings file; false, having told why, when it cannot.
    bool ReadText(const QString& text, std::vector<WallReading>& readings);
    void ShowFit();
    void ShowRowStates(const std::vector<std::optional<QString>>& rowProblems);
    void ShowMap();
    void ShowSunlight();
    WallSite Site() const;

    const Sundial* dial_ = nullptr;
    ApplyWall apply_;
    WallMeasurement measurement_;
    std::vector<int> readingRows_;
    int typedRows_ = 0; // rows holding something, good or bad
    bool gridValid_ = true;
    std::optional<double> mapDeclination_;
    // What the sunlight table shows: site, declination, inclination, year.
    std::optional<std::tuple<double, double, double, double, double, int>> sunlightKey_;

    QTabWidget* tabs_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QCheckBox* vertical_ = nullptr;
    QCheckBox* refraction_ = nullptr;
    QLabel* declination_ = nullptr;
    QLabel* inclination_ = nullptr;
    QLabel* used_ = nullptr;
    QLabel* rms_ = nullptr;
    QLabel* warning_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QWidget* chart_ = nullptr;
    QDoubleSpinBox* mapEdits_[4] = {};
    QLabel* mapResult_ = nullptr;
    QPushButton* mapApply_ = nullptr;
    QLabel* sunlightCaption_ = nullptr;
    QTableWidget* sunlight_ = nullptr;
};

} // namespace umbrak
