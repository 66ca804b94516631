#include "platform/ui/dispatch.h"

#include <QAbstractButton>
#include <QMetaMethod>
#include <QMetaObject>

namespace vitaplena::ui {
namespace {

constexpr const char* kConnectedProperty = "vitaplenaDispatchConnected";

bool hasMethod(const QObject* object, const QByteArray& signature) {
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfMethod(signature.constData());
    return index >= 0 && meta->method(index).methodType() != QMetaMethod::Signal;
}

}  // namespace

QObject* methodOwner(QObject* start, const QString& method) {
    if (method.isEmpty()) return nullptr;
    const QByteArray signature = QMetaObject::normalizedSignature((method + "()").toLatin1());
    for (QObject* object = start; object != nullptr; object = object->parent()) {
        if (hasMethod(object, signature)) return object;
    }
    return nullptr;
}

bool dispatchByName(QObject* start, const QString& method) {
    QObject* owner = methodOwner(start, method);
    if (owner == nullptr) return false;
    return QMetaObject::invokeMethod(owner, method.toLatin1().constData(), Qt::DirectConnection);
}

QString buttonMethod(const QString& buttonName) {
    return buttonName.toUpper();
}

void connectButton(QAbstractButton* button) {
    if (button->property(kConnectedProperty).toBool()) return;
    button->setProperty(kConnectedProperty, true);
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        dispatchByName(button->parent(), buttonMethod(button->objectName()));
    });
}

}  // namespace vitaplena::ui
