// Shared by the two child programs: report the moment the window has first
// been painted (and the resident memory then) on standard output.
#pragma once

#include "Medidas.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

inline long MemoriaResidenteKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Prints "PINTADO <monotonic ns> <rss kB>" once the window has painted and
// the paint has been flushed; quits afterwards when 'salir' is set.
class AvisoPintado : public QObject {
public:
    AvisoPintado(QWidget* ventana, bool salir) : ventana_(ventana), salir_(salir) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!hecho_ && e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == ventana_) {
            hecho_ = true;
            QTimer::singleShot(0, [this] {
                std::printf("PINTADO %lld %ld\n", static_cast<long long>(AhoraNs()), MemoriaResidenteKb());
                std::fflush(stdout);
                if (salir_)
                    QApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget* ventana_;
    bool salir_;
    bool hecho_ = false;
};
