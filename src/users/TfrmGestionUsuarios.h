// The administration dialog: adds users, deletes them, changes a password,
// resets the users file to the default administrator and lists every user.
// Each operation works on the users file named by the hidden label
// lblFicheroUsuarios; nothing is kept between operations. Beyond those, the
// option of a progress of each user's own and the class table.
#pragma once

#include "common/ErrorFichero.h"
#include "common/MostrarMensaje.h"
#include "common/ResumenAlumno.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace teclavia {

// Where administration works. Directories end in '/'.
struct LugaresGestion {
    QString ficheroUsuarios;     // the users file
    QString instalacion;         // where the settings files live
    QString programa;            // where the listing goes
    QString configuracionPropia; // the installation's own settings file, which is never deleted
    QString documentos;          // where the listing goes when programa is not writable; the class table
    QString opciones{};          // the options file; empty: opciones.ini of the installation
};

// What the attempts' history says of a user, by name; none: nothing recorded.
using ResumenDeAlumno = std::function<ResumenAlumno(const QString& usuario)>;

class TfrmGestionUsuarios : public QDialog {
    Q_OBJECT
public:
    // Messages go through 'mensajes'; 'fallos' goes to every write of a file.
    TfrmGestionUsuarios(QWidget* propietario, const LugaresGestion& lugares, ObservadorMensajes mensajes = {},
                        InyectorFallos fallos = {});

    int ItemIndex() const; // the selected mode: 0 Alta, 1 Baja, 2 Modificar

    // Where the class table takes each user's time, last practice, speed and accuracy.
    void PonerResumenes(ResumenDeAlumno resumen) { resumen_ = std::move(resumen); }

    void radioGestionClick();
    void btnOkClick();
    void btnInicializarClick();
    void btnListadoClick();
    void chkProgresoPropioClick(bool activo);
    void btnProgresoClaseClick();
    void AltaUsuario(const QByteArray& nombre, const QByteArray& clave);
    void BajaUsuario(const QByteArray& nombre, const QByteArray& claveAdministrador);
    void ModificarUsuario(const QByteArray& nombre, const QByteArray& clave,
                          const QByteArray& claveNueva);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QGroupBox* radioGestion;
    QRadioButton *radioAlta, *radioBaja, *radioModificar;
    QLabel *lblUsuario, *lblClave1, *lblClave2, *lblClave3;
    QLineEdit *editUsuario, *editClave1, *editClave2, *editClave3;
    QPushButton *btnOk, *btnTerminar, *btnInicializar, *btnListado;
    QLabel* lblFicheroUsuarios;
    QCheckBox* chkProgresoPropio;
    QPushButton* btnProgresoClase;

    QString FicheroUsuarios() const;
    void VaciarCampos();
    bool EsConfiguracionPropia(const QString& ruta) const;
    void MostrarMensaje(const QString& t1, const QString& t2 = {}, const QString& t3 = {},
                        const QString& t4 = {}, const QString& t5 = {}) const;
    QButtonGroup* grupo_;
    QString instalacion_, programa_, configuracionPropia_, documentos_, opciones_;
    ResumenDeAlumno resumen_;
    ObservadorMensajes mensajes_;
    InyectorFallos fallos_;
};

} // namespace teclavia
