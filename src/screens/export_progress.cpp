/*
 * Runs a CSV export behind a progress bar. The job's signals drive the dialog: progress moves the
 * bar, and the end of the job reports the outcome and then closes the dialog. Nothing is exported
 * until start is called.
 */
#include "screens/export_progress.h"

#include "widgets/theme.h"

#include <QProgressBar>
#include <QPushButton>

ExportProgress::ExportProgress(const QSqlDatabase& db, const QString& path, QWidget* parent)
    : DialogPanel(getDialogShape(), parent), _job(new CsvExport(db, path, this)),
      _bar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("export_progress_dialog"));
    setTitle(tr("Exporting Matches…"));
    _bar->setObjectName(QStringLiteral("export_progress_bar"));
    // The bar uses the job's own scale, so progress values reach it unconverted.
    _bar->setRange(0, CsvExport::kProgressEnd);
    _bar->setValue(0);
    _bar->setTextVisible(false);
    _bar->setFixedHeight(8);
    _bar->setMinimumWidth(280);
    _bar->setStyleSheet(theme::progressBarStyle());
    addSpacing(8);
    addWidget(_bar);
    QPushButton* cancel = addButton(tr("Cancel"), QStringLiteral("export_cancel_button"));
    // The click goes to the job.
    connect(cancel, &QPushButton::clicked, _job, &CsvExport::cancel);
    connect(_job, &CsvExport::progressed, _bar, &QProgressBar::setValue);
    connect(_job, &CsvExport::finished, this, [this](CsvExport::Outcome outcome) {
        emit exportFinished(outcome);
        done(outcome == CsvExport::Outcome::exported ? Accepted : Rejected);
    });
}

void ExportProgress::start() {
    _job->start();
}
