// Where the settings-and-progress record lives, and what is done when its
// file is missing, unreadable, damaged or short. No window: each load and
// save answers what happened, and the caller tells the learner.
//
// The rules: a missing file is made with the defaults; a damaged or short
// file is first kept under a backup name, then replaced by the defaults; a
// file that could not be read (or whose damage could not be kept) is never
// written over again in this run, whatever becomes of it meanwhile, as it
// may hold the only copy of the progress: the session's progress goes to a
// file of its own beside it instead. Each file keeps that safety for the
// whole run, also when the record moves to another learner's file and back.
#pragma once

#include "common/ErrorFichero.h"
#include "users/DatosConfiguracion.h"

#include <QHash>
#include <QString>

namespace teclavia {

class AlmacenConfiguracion {
public:
    // 'instalacion': the installation's settings file. 'documentos': the
    // folder (with trailing '/') that takes a session's file when the
    // settings folder takes nothing; empty: none. 'fallos' makes steps of
    // the writes to the record's own file and of the backups fail.
    AlmacenConfiguracion(QString instalacion, QString documentos, InyectorFallos fallos = {});

    const QString& RutaInstalacion() const { return instalacion_; }
    QString Ruta() const; // the file whose record is held
    bool DeAlumno() const { return !fichero_.isEmpty(); } // a learner's own file, not the installation's
    // The file could not be read: it is not written over in this run.
    bool NoLeido() const { return noLeido_; }

    // The record's file becomes 'ruta' (empty: the installation's). When
    // that file was left unread earlier in this run, 'datos' takes the
    // defaults, or the session kept aside for it when that one reads whole.
    // The record of the file left must have been saved before.
    void CambiarFichero(const QString& ruta, DatosConfiguracion& datos);

    enum class Carga {
        Leido,          // the file's record
        Falta,          // no file: the defaults, written as the new file
        DanadoCopiado,  // unsealed or with a wrong sum: kept as 'copia', replaced by the defaults
        CortoCopiado,   // sealed, but shorter than the record: the same
        DanadoSinCopia, // damaged, and no backup could be made: the defaults, the file unread
        Ilegible,       // the file could not be read: the defaults, the file unread
        SigueSinLeer,   // unread earlier in this run: the record held goes on, the file untouched
    };
    struct ResultadoCarga {
        Carga carga = Carga::Leido;
        QString ruta;       // the file looked at
        QString copia;      // the backup of a damaged file
        QString razon;      // why the file could not be read, or its backup made
        QString rutaSesion; // where the session's progress goes while the file is unread
    };
    // Reads the record's file into 'datos', by the rules above. Throws
    // ErrorFichero only when the defaults that replace a missing or damaged
    // file could not be written; 'datos' holds the defaults then.
    ResultadoCarga Cargar(DatosConfiguracion& datos);

    // Writes the record to its own file, unless that file is unread (then
    // nothing is written). Throws ErrorFichero.
    void Guardar(const DatosConfiguracion& datos);

    enum class Destino {
        SuFichero,     // in its own file
        SinNovedad,    // not in its own file, but nothing changed since it was last kept somewhere
        Aparte,        // in the session's own file, 'rutaAparte'
        NingunSitio,   // neither: 'razonAparte' says why not aside
    };
    struct ResultadoGuardado {
        Destino destino = Destino::SuFichero;
        bool aparte = false;  // the session's progress is (now) in a file of its own
        QString error;        // the whole message of the own file's failure; empty when not tried
        QString rutaAparte;   // the session's file, when there is one
        QString razonAparte;  // why it could not be kept aside either
    };
    // The record where it can be kept: its own file, else (when it changed
    // since last kept) the session's file beside it, else one in the
    // documents folder. Never throws ErrorFichero.
    ResultadoGuardado GuardarProgreso(const DatosConfiguracion& datos);

private:
    QString RutaSesion();

    const QString instalacion_;
    const QString documentos_;
    const InyectorFallos fallos_;
    QString fichero_;             // the logged-in learner's own file; empty: the installation's
    bool noLeido_ = false;
    QString rutaSesion_;          // the session's file when its own cannot take it
    bool sesionAparte_ = false;   // aSalvo_ is in the session's file, not its own
    DatosConfiguracion aSalvo_{}; // the record as last read or written somewhere
    QHash<QString, QString> noLeidos_; // files left unread this run, and where their session went
};

} // namespace teclavia
