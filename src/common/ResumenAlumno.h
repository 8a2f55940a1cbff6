#pragma once
// What a learner's recorded attempts say at a glance: the figures of the
// class table, worked out from the attempts' history.

#include <QDateTime>

struct ResumenAlumno {
    int intentos = 0;                     // attempts recorded
    qint64 milisegundosPracticados = 0;   // sum of the attempts' times
    QDateTime ultimaPractica;             // invalid when nothing is recorded
    double velocidadReciente = 0;         // mean speed of the last attempts, characters per minute
    double aciertoReciente = 0;           // mean percentage right of the same attempts
};
