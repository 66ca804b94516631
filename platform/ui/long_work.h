#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

class QProgressDialog;
class QWidget;

namespace vitaplena::ui {

// What a piece of long work tells the interface; every call is safe from the
// work's own thread.
class WorkProgress {
  public:
    virtual ~WorkProgress() = default;
    // Shows label ("Compactando Consulta3.DBF (4 de 18)") with done of total
    // steps finished. Returns once the dialog shows it.
    virtual void step(const QString& label, int done, int total) = 0;
    // True once the user pressed "Cancelar"; the work stops where it safely can.
    virtual bool cancelRequested() const = 0;
};

// One command's long work, under a progress dialog. Each run() hands a piece of
// the work to a thread of its own and keeps the event loop turning until it
// ends, so the windows repaint, the clock ticks and timers fire; what must stay
// on the interface thread (the shared tables) happens between runs. The
// dialog is modal to the whole program, and at most one LongWork exists at a
// time, so no second command starts while one runs. Closing it (on
// destruction) takes the dialog away before any closing message shows.
class LongWork : public QObject, private WorkProgress {
    Q_OBJECT
  public:
    // REQUIRES: no other LongWork exists. A cancellable work gets a "Cancelar" button.
    LongWork(QWidget* owner, const QString& title, bool cancellable);
    ~LongWork() override;
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Whether some command's long work is under way.
    static bool running();

    // Runs work on its own thread and returns when it ended; an exception it
    // threw is thrown again here. REQUIRES: work touches nothing that the
    // interface thread uses meanwhile (it opens its own tables).
    void run(const std::function<void(WorkProgress&)>& work);

    QProgressDialog* dialog() const { return dialog_; }
    bool cancelRequested() const override { return cancelled_; }

  private:
    void step(const QString& label, int done, int total) override;

    QProgressDialog* dialog_;
    std::atomic<bool> cancelled_{false};
};

// The text of a step: what, the item at hand and its place, "Respaldando
// Pacientes.DBF (3 de 24)"; index counts from 0.
QString stepLabel(const QString& what, const QString& item, int index, int total);

}  // namespace vitaplena::ui
