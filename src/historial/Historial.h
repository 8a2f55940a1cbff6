// The history of every counted attempt, one SQLite database in the data
// folder (historial.sqlite), read back for the learner's progress. Each
// attempt is written in one transaction; a database this program cannot use
// (damaged, or made by another version) is moved aside under a dated name
// and a fresh one made. Texts are UTF-8 here: the caller converts. It keeps
// no widget and knows nothing of the catalogue or the keyboard.
#pragma once

#include "common/ResumenAlumno.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace teclavia {

// One character of the text typed as something else.
struct ErrorTecleado {
    int posicion = 0;   // in the exercise text, from 0
    QString esperado;   // the text's character
    QString escrito;    // what was typed in its place
    bool operator==(const ErrorTecleado&) const = default;
};

struct IntentoRegistrado {
    QString usuario;          // empty: nobody logged in
    QDateTime momento;        // when the attempt ended (read back as UTC)
    QString ejercicio;        // catalogue code, "3.2.12"
    qint64 milisegundos = 0;  // from its start to its end
    int caracteres = 0;       // characters typed
    bool correcto = false;
    int porcentaje = 0;
    double velocidad = 0;     // characters per minute
    std::vector<ErrorTecleado> errores;
    bool operator==(const IntentoRegistrado&) const = default;
};

// Characters a minute, 0 for an attempt shorter than a millisecond.
double VelocidadDe(int caracteres, qint64 milisegundos);

// The positions of 'escrito' that differ from 'texto', as far as both go.
std::vector<ErrorTecleado> ErroresDe(const QString& escrito, const QString& texto);

class Historial {
public:
    static constexpr int kVersion = 1; // PRAGMA user_version of the schema

    explicit Historial(const QString& ruta); // opens nothing yet
    ~Historial();
    Historial(const Historial&) = delete;
    Historial& operator=(const Historial&) = delete;

    QString Ruta() const { return ruta_; }
    static QString RutaEn(const QString& instalacion); // instalacion ends with '/'

    // Opens the database, made when missing; one this program cannot use
    // is moved aside first (Apartado() says where). Throws ErrorFichero
    // with the learner's message. Called by the others when needed.
    void Abrir();
    QString Apartado() const { return apartado_; }

    // One transaction: the attempt and its mistakes, or nothing.
    void Registrar(const IntentoRegistrado& intento);

    // Reading a history that does not exist finds nothing and makes no file.
    // A user's attempts, oldest first.
    std::vector<IntentoRegistrado> Intentos(const QString& usuario, bool conErrores = true);
    ResumenAlumno Resumen(const QString& usuario);

    // How often each character of the texts was expected and missed.
    struct Fallos {
        int veces = 0;
        int fallos = 0;
    };
    // textoDe gives an exercise's text from its code (empty if unknown);
    // each attempt expected its first 'caracteres' characters.
    std::map<QChar, Fallos> FallosPorCaracter(const QString& usuario,
                                             const std::function<QString(const QString&)>& textoDe);

private:
    void Preparar();
    bool SinFichero() const;
    QString conexion_;
    QString ruta_;
    QString apartado_;
    bool abierta_ = false;
};

// What "Mi progreso" draws, worked out from the attempts.
struct DiaPractica {
    QDate dia;
    int intentos = 0;
    double velocidad = 0;  // mean characters per minute
    double porcentaje = 0; // mean percentage right
    QStringList ejercicios; // codes, each once, in the order first practised
};
std::vector<DiaPractica> PorDia(const std::vector<IntentoRegistrado>& intentos);

struct SemanaPractica {
    QDate lunes;  // the week's Monday
    qint64 milisegundos = 0;
};
// Every week from the first attempt's to the last's, in order, empty ones too.
std::vector<SemanaPractica> PorSemana(const std::vector<IntentoRegistrado>& intentos);

} // namespace teclavia
