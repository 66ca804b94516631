#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <utility>

#include "platform/report/report_preview.h"

namespace vitaplena::testing {

// Answers what a step opens while it lives: a question Yes, a message closed
// with its text kept, a preview closed, saved first as PDF when given a path.
class PrintAnswers {
  public:
    explicit PrintAnswers(QString pdf = {}) : pdf_(std::move(pdf)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }

    const QStringList& texts() const { return texts_; }
    QString told() const { return texts_.join(u'|'); }
    // Whether a preview opened (and, with a path, was saved there).
    bool previewed() const { return previewed_; }

  private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<report::ReportPreview*>(modal)) {
            previewed_ = pdf_.isEmpty() || preview->savePdf(pdf_);
            preview->accept();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr || !box->isVisible()) return;
        texts_ << box->text();
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::YesRole) return button->click();
        }
        box->accept();
    }

    QString pdf_;
    QTimer timer_;
    QStringList texts_;
    bool previewed_ = false;
};

}  // namespace vitaplena::testing
