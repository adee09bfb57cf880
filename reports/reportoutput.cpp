#include "reportoutput.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "calcvalue.h"
#include "globals.h"
#include "pagesupport.h"
#include "texts.h"
#include "translation.h"
#include "ui.h"

namespace marlevo {

namespace {

constexpr int kFirstRow = 8;
constexpr int kLabelColumn = 15;  // printed label and one-column lines
constexpr int kValueColumn = 40;  // printed value
constexpr int kFileIndent = 15;   // blanks before a label in the file
constexpr int kFileLabelWidth = 40;

ReportPrinterFactory& printerFactory() {
    static ReportPrinterFactory factory;
    return factory;
}

std::unique_ptr<QPrinter> defaultPrinter() {
    if (QPrinterInfo::defaultPrinter().isNull())
        throw ReportError(OwnText::tr("No printer is installed.").toStdString());
    auto printer =
        std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    if (!printer->isValid())
        throw ReportError(OwnText::tr("The printer cannot be used.").toStdString());
    return printer;
}

QString fileLine(const QString& label, const QString& value) {
    if (label.isEmpty())
        return {};
    QString line = QString(kFileIndent, u' ') + label;
    if (!value.isEmpty()) {
        // A label too long for its column keeps one blank before the value.
        line += label.size() <= kFileLabelWidth ? QString(kFileLabelWidth - label.size(), u' ')
                                                : QStringLiteral(" ");
        line += value;
    }
    return line;
}

ReportFileSync& fileSync() {
    static ReportFileSync sync;
    return sync;
}

// 0 when the file's bytes are on the disk, else -1 with errno set.
int syncToDisk(int fd) {
    if (fd < 0) {
        errno = EBADF;
        return -1;
    }
    return fileSync() ? fileSync()(fd) : ::fsync(fd);
}

int reportRow() {
    return gvReportLine.toInt();
}

}  // namespace

QString reportFilePath() {
    return QFileInfo(gsDBPath).absolutePath() + QStringLiteral("/report.txt");
}

void setReportPrinterFactory(ReportPrinterFactory factory) {
    printerFactory() = std::move(factory);
}

void setReportFileSync(ReportFileSync sync) {
    fileSync() = std::move(sync);
}

struct ReportOutput::Impl {
    // File.
    std::unique_ptr<QSaveFile> file;
    // Printer.
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    double rowHeight = 0;
    double colWidth = 0;
    bool finished = false;

    QString fileFailure(const QString& reason) const {
        return OwnText::tr("The report file %1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(file->fileName()), reason);
    }
    QString fileFailure() const { return fileFailure(file->errorString()); }

    // The save file is dropped unwritten: the old report stays as it was.
    [[noreturn]] void failFile(const QString& why) {
        file->cancelWriting();
        throw ReportError(why.toStdString());
    }
    [[noreturn]] void failFile() { failFile(fileFailure()); }

    // The complete file goes to the disk before it takes the old one's name: the commit syncs
    // too, but goes on when that fails, and would put a file in place that may not be there.
    void syncFile() {
        if (syncToDisk(file->handle()) == 0)
            return;
        const int error = errno;
        failFile(fileFailure(QString::fromLocal8Bit(std::strerror(error))));
    }

    // Each line goes to the disk at once and is checked there. Buffered, the report's last
    // bytes would be written only inside the commit, which puts the file in the old one's
    // place even when that write fails (a full disk, a file-size limit). A short write is
    // followed by another for the rest, which fails with the reason.
    void writeFileLine(const QString& line) {
        const QByteArray bytes = line.toUtf8() + "\r\n";
        for (qint64 done = 0; done < bytes.size();) {
            const qint64 written = file->write(bytes.constData() + done, bytes.size() - done);
            if (written <= 0)
                failFile();
            done += written;
        }
    }

    // Starts a new page when row `row` would reach past the printable area.
    void fitRow() {
        const double pageHeight = printer->pageRect(QPrinter::DevicePixel).height();
        if ((reportRow() + 1) * rowHeight > pageHeight) {
            if (!printer->newPage())
                throw ReportError(
                    OwnText::tr("The printer cannot start a new page.").toStdString());
            gvReportLine = kFirstRow;
        }
    }

    void printAt(int column, const QString& text, const QFont& font) {
        painter.setFont(font);
        const QFontMetricsF metrics(font, printer.get());
        painter.drawText(QPointF(column * colWidth, reportRow() * rowHeight + metrics.ascent()),
                         text);
    }

    void nextRow() { gvReportLine = reportRow() + 1; }
};

ReportOutput::ReportOutput(const QString& target) : impl_(std::make_unique<Impl>()) {
    if (target == QLatin1String("Printer")) {
        impl_->printer = printerFactory() ? printerFactory()() : defaultPrinter();
        if (!impl_->printer || !impl_->painter.begin(impl_->printer.get()))
            throw ReportError(OwnText::tr("The printer cannot be opened.").toStdString());
        impl_->rowHeight = impl_->printer->resolution() / 6.0;
        impl_->colWidth = impl_->printer->resolution() / 12.0;
        gvReportLine = kFirstRow;
        return;
    }
    impl_->file = std::make_unique<QSaveFile>(reportFilePath());
    if (!impl_->file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ReportError(impl_->fileFailure().toStdString());
}

ReportOutput::~ReportOutput() {
    if (impl_->finished)
        return;
    if (impl_->painter.isActive()) {
        impl_->printer->abort();
        impl_->painter.end();
    }
    // A save file never committed leaves the old report file in place.
}

bool ReportOutput::toPrinter() const {
    return impl_->printer != nullptr;
}

void ReportOutput::PrintOut(const QString& sText1, const QString& sText2, bool bBold,
                            bool bHeader) {
    if (!toPrinter()) {
        impl_->writeFileLine(fileLine(sText1, sText2));
        return;
    }
    impl_->fitRow();
    if (!sText1.isEmpty()) {
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSize(bHeader ? 14 : 11);
        font.setBold(bBold);
        impl_->printAt(kLabelColumn, sText1, font);
        if (!sText2.isEmpty())
            impl_->printAt(kValueColumn, sText2, font);
    }
    impl_->nextRow();
}

void ReportOutput::printLine(const QString& text, bool bold, bool header, ReportFace face) {
    if (!toPrinter()) {
        impl_->writeFileLine(text);
        return;
    }
    impl_->fitRow();
    if (!text.isEmpty()) {
        QFont font(face == ReportFace::FixedPitch ? QStringLiteral("Courier New")
                                                  : QStringLiteral("Arial"));
        font.setStyleHint(face == ReportFace::FixedPitch ? QFont::TypeWriter : QFont::SansSerif);
        font.setFixedPitch(face == ReportFace::FixedPitch);
        font.setPointSize(header ? 14 : 11);
        font.setBold(bold);
        impl_->printAt(kLabelColumn, text, font);
    }
    impl_->nextRow();
}

QString ReportOutput::finish() {
    impl_->finished = true;
    if (toPrinter()) {
        if (!impl_->painter.end())
            throw ReportError(
                OwnText::tr("The printed report could not be completed.").toStdString());
        return {};
    }
    impl_->syncFile();
    if (!impl_->file->commit())
        throw ReportError(impl_->fileFailure().toStdString());
    return impl_->file->fileName();
}

void writeReport(const std::function<void(ReportOutput&)>& lines) {
    if (gsReportTarget != QLatin1String("Printer") && gsReportTarget != QLatin1String("File"))
        return;
    try {
        ReportOutput output(gsReportTarget);
        lines(output);
        const QString path = output.finish();
        if (!output.toPrinter())
            ui().message(QDir::toNativeSeparators(path) + u' ' + text(5007), MsgIcon::Information);
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
}

}  // namespace marlevo
