// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace umbrak {

// The start-up window: a borderless picture centred on the screen, shown while the main window
// is being made.
class TSplashForm : public QWidget {
    Q_OBJECT

public:
    explicit TSplashForm(const QString& title, QWidget* parent = nullptr);

    // The picture: a small dial on its plate with the program's name, drawn by the program.
    static QPixmap MakePicture(const QString& title);
    // The program's window icon: a dial plate with its hour lines and the style's shadow.
    static QIcon MakeWindowIcon();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace umbrak
