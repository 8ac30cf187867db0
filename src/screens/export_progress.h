#pragma once

#include "storage/csv_export.h"
#include "widgets/dialog_panel.h"

class QProgressBar;

// The dialog shown while the match history is exported: a progress bar and "Cancel". It
// runs the export it owns and finishes when the export has ended, whatever the outcome;
// closed any other way (with the window), it cancels the export.
// Object names: export_progress_dialog, export_progress_bar, export_cancel_button.
class ExportProgress : public DialogPanel {
    Q_OBJECT
public:
    // db must stay open while the dialog lives.
    ExportProgress(const QSqlDatabase& db, const QString& path, QWidget* parent = nullptr);

    void start();
    CsvExport* job() const { return _job; }
    QProgressBar* bar() const { return _bar; }

signals:
    // Before the dialog finishes: accepted for exported, rejected otherwise.
    void exportFinished(CsvExport::Outcome outcome);

private:
    CsvExport* _job;
    QProgressBar* _bar;
};
