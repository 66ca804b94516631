#include "platform/ui/long_work.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <exception>
#include <memory>

#include "platform/ui/window_helpers.h"

namespace vitaplena::ui {
namespace {

LongWork* gCurrent = nullptr;

}  // namespace

LongWork::LongWork(QWidget* owner, const QString& title, bool cancellable)
    : dialog_(new QProgressDialog(owner)) {
    Q_ASSERT(gCurrent == nullptr);
    gCurrent = this;
    dialog_->setWindowTitle(title);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setMinimumWidth(420);
    dialog_->setLabelText(QStringLiteral("Preparando…"));
    if (cancellable) {
        dialog_->setCancelButtonText(QStringLiteral("&Cancelar"));
        connect(dialog_, &QProgressDialog::canceled, this, [this] { cancelled_ = true; });
    } else {
        dialog_->setCancelButton(nullptr);
    }
    // Escape closes a dialog: for work that cannot stop, the dialog comes back, so the
    // program stays modal until the work ends.
    connect(dialog_, &QDialog::rejected, this, [this, cancellable] {
        if (cancellable) {
            cancelled_ = true;
        } else {
            dialog_->show();
        }
    });
    dialog_->setRange(0, 0);
    dialog_->show();
    WINCENTRE2(dialog_);
}

LongWork::~LongWork() {
    delete dialog_;
    gCurrent = nullptr;
}

bool LongWork::running() {
    return gCurrent != nullptr;
}

void LongWork::run(const std::function<void(WorkProgress&)>& work) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(*this);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    if (failure) std::rethrow_exception(failure);
}

void LongWork::step(const QString& label, int done, int total) {
    // The dialog belongs to the interface thread: the work waits while it is updated, so
    // the label always names the item at hand.
    QMetaObject::invokeMethod(
        dialog_,
        [this, label, done, total] {
            if (!cancelled_) dialog_->setLabelText(label);
            dialog_->setRange(0, total);
            dialog_->setValue(done);
        },
        QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}

QString stepLabel(const QString& what, const QString& item, int index, int total) {
    return QStringLiteral("%1 %2 (%3 de %4)").arg(what, item).arg(index + 1).arg(total);
}

}  // namespace vitaplena::ui
