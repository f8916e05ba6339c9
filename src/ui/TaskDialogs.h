#pragma once

#include "batch/TaskScheduler.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTimeEdit;
class QTreeWidget;

namespace tabvane {

class UIServices;

// "Scheduled task wizard": names a task that runs a script and sets its
// schedule (a preset at a time of day, or cron fields typed in). OK checks
// the task (CheckScheduledTask) and registers it with the scheduler.
class TTaskWizardDlg : public QDialog {
    Q_OBJECT
public:
    TTaskWizardDlg(const std::string& script, const std::string& taskName, TaskScheduler& scheduler,
                   UIServices& services, QWidget* parent = nullptr);

    ScheduledTask Task() const;
    void Ok();

private:
    // The cron fields of the chosen preset and time.
    void ProposeSchedule();

    TaskScheduler& scheduler_;
    UIServices& services_;
    std::string script_;
    QLineEdit* name_;
    QComboBox* preset_;
    QTimeEdit* time_;
    QLineEdit* schedule_;
};

// "Task Scheduler": the tasks this program registered, with their
// schedules and scripts.
class TTaskListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTaskListDlg(TaskScheduler& scheduler, QWidget* parent = nullptr);

    // Lists the scheduler's tasks again.
    void Refresh();
    QTreeWidget& List() const { return *list_; }

private:
    TaskScheduler& scheduler_;
    QTreeWidget* list_;
};

}  // namespace tabvane
