// SPDX-License-Identifier: GPL-3.0-or-later
// What the dial window writes: the picture Copy puts on the clipboard, the metafile export and
// the coordinates file.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMimeData>

#include <ctime>
#include <sstream>
#include <string>

#include "model/filewrite.h"
#include "output/export.h"
#include "ui/dialwindow/dialwindowimpl.h"
#include "ui/programstate.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {

namespace {

// `path` with its extension (after the last dot of the file name) replaced by ".txt", or with
// ".txt" added when the name has none.
QString WithTextExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + QStringLiteral(".txt");
}

// The dial view alone over `size` pixels, as the Copy command puts it on the clipboard: the
// dial surface in its colour, nothing behind it; an SVG drawing unless the format is changed.
PictureOptions CopyOptions(const Sundial& dial, const QSize& size, int dpi) {
    PictureOptions options;
    options.format = PictureFormat::Svg;
    options.width = size.width();
    options.height = size.height();
    options.content = PictureContent::TransparentView;
    options.dpi = dpi;
    options.title = dial.FileName.Utf8();
    return options;
}

} // namespace

Status DialWindow::WriteCopyPicture(std::ostream& out, PictureFormat format) {
    // The view over the window's outer size, as the clipboard has always had it.
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    const QSize size = frame ? frame->size() : frameGeometry().size();
    PictureOptions options = CopyOptions(dial_, size, logicalDpiX());
    options.format = format;
    options.hooks = ViewHooks();
    return WriteDialPicture(out, dial_, options, WindowTraceSettings(dial_));
}

void DialWindow::CopyDialPicture() {
    // The picture goes to the clipboard as an enhanced metafile, as SVG and as an image, the
    // drawings first and the image last, for programs that take the first format they know.
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    const QSize size = frame ? frame->size() : frameGeometry().size();
    QImage image;
    if (CheckPictureSize(PictureFormat::Png, size.width(), size.height())) {
        PictureOptions options = CopyOptions(dial_, size, logicalDpiX());
        options.hooks = ViewHooks();
        image = DialImage(dial_, options, WindowTraceSettings(dial_));
    }
    std::ostringstream emf;
    std::ostringstream svg;
    if (image.isNull() || !WriteCopyPicture(emf, PictureFormat::Emf) ||
        !WriteCopyPicture(svg, PictureFormat::Svg)) {
        Messages().Beep(); // the clipboard keeps what it had
        return;
    }

    auto* data = new QMimeData;
    const QByteArray emfBytes = QByteArray::fromStdString(emf.str());
    // LibreOffice takes a metafile from the X11 clipboard only under its own name for EMF;
    // offered image/x-emf and SVG alone, it asks for PNG and pastes a bitmap of the screen's
    // resolution (LibreOffice 7.4, pasting into Draw under Xvfb).
    data->setData(QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\""),
                  emfBytes);
    data->setData(QStringLiteral("image/x-emf"), emfBytes);
    data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(svg.str()));
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

bool DialWindow::ExportMetafile(const QString& path, PictureFormat format) {
    CopyDialPicture();
    const Status written = WriteFileWhole(path.toStdString(), [this, format](std::ostream& out) {
        return WriteCopyPicture(out, format);
    });
    if (!written) {
        TellSaveFailure(this, written, path);
        return false;
    }
    return true;
}

void DialWindow::WriteCoordinatesFile() {
    const QString title = Text(UiText::CoordinatesFileTitle);
    FileDialogOptions options;
    options.title = title;
    const QString csvFilter = QtFilter(Text(UiText::CsvFileFilter));
    options.filter = QtFilter(Text(UiText::TextFileFilter)) + QStringLiteral(";;") + csvFilter;
    options.defaultSuffix = QStringLiteral("txt");
    options.proposedName = WithTextExtension(Utf8(dial_.FileName.Utf8()));
    options.directory = QFileInfo(options.proposedName).absolutePath();
    QString chosenFilter;
    options.chosenFilter = &chosenFilter;
    const QString path = Ui().OpenFileName(this, options);
    if (path.isEmpty()) {
        return;
    }
    // The extension typed wins over the filter left as it was.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool csv = suffix == QLatin1String("csv") ||
                     (suffix != QLatin1String("txt") && chosenFilter == csvFilter);
    WriteCoordinatesTo(path, csv);
}

void DialWindow::WriteCoordinatesTo(const QString& path, bool csv) {
    const QString title = Text(UiText::CoordinatesFileTitle);
    auto refuse = [this, &title](const QString& text) {
        Ui().Ask(this, text, title, MessageIcon::Exclamation, AskButtons::Ok);
    };

    // Told before the trace when the file cannot be made at all; the listing reaches the file
    // only once it is whole, so a later failure leaves the file as it was, or no file.
    const std::string target = path.toStdString();
    // The dial's own file is never replaced by its listing.
    const QFileInfo dialFile(Utf8(dial_.FileName.Utf8()));
    if (hasFile_ && dialFile.exists() && QFileInfo(path).exists() &&
        QFileInfo(path).canonicalFilePath() == dialFile.canonicalFilePath()) {
        refuse(Text(UiText::DialsOwnFile) + path);
        return;
    }
    if (!CheckFileWritable(target)) {
        refuse(Text(UiText::CannotWriteIn) + QFileInfo(path).absolutePath());
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const Status written = WriteFileWhole(target, [this, &local, csv](std::ostream& out) {
        const TraceSettings settings = WindowTraceSettings(dial_);
        return csv ? WriteDialListingCsv(out, dial_, settings)
                   : WriteDialListing(out, dial_, EnglishUI, local, settings);
    });
    if (!written) {
        refuse(Text(UiText::InputOutputError) + path + QStringLiteral("\n") +
               Utf8(written.message()));
        return;
    }
    if (!Ui().OpenTextFile(path)) {
        Ui().Ask(this, Text(UiText::CoordinatesFileWritten) + path, title, MessageIcon::Information,
                 AskButtons::Ok);
    }
}

} // namespace umbrak
