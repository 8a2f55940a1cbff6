/*
 * Decodes JPEG bytes with libjpeg, turning its fatal errors into a longjmp back to Decodificar and
 * its warnings into failures. DecodificarJpeg rejects empty input. Decodificar then reads the
 * header, sizes the image and copies the scanlines straight into it. On any failure, the message
 * libjpeg formatted becomes the error text and a null image is returned.
 */
#include "prefs/ImagenJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace teclavia {
namespace {

// base comes first, so the library's pointer to it can be cast back to the whole struct.
struct Errores {
    jpeg_error_mgr base;
    std::jmp_buf salto;
    char mensaje[JMSG_LENGTH_MAX];
};

// libjpeg expects error_exit not to return, so this keeps the message and jumps back to the setjmp
// in Decodificar.
void Salir(j_common_ptr info)
{
    auto* e = reinterpret_cast<Errores*>(info->err);
    (*info->err->format_message)(info, e->mensaje);
    std::longjmp(e->salto, 1);
}

// A warning (a file cut short, say) is a damaged image too.
void Aviso(j_common_ptr info, int nivel)
{
    if (nivel >= 0)
        return; // trace messages
    auto* e = reinterpret_cast<Errores*>(info->err);
    // Only the first warning's message is kept; the count tells Decodificar the image is damaged.
    if (e->base.num_warnings++ == 0)
        (*info->err->format_message)(info, e->mensaje);
}

// Kept free of C++ objects with destructors: a longjmp may leave it.
bool Decodificar(const unsigned char* datos, unsigned long largo, QImage* destino, char* mensaje)
{
    jpeg_decompress_struct info;
    Errores errores;
    info.err = jpeg_std_error(&errores.base);
    errores.base.error_exit = Salir;
    errores.base.emit_message = Aviso;
    errores.mensaje[0] = 0;
    // Reached a second time, with a nonzero value, when Salir jumps here.
    if (setjmp(errores.salto)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(mensaje, JMSG_LENGTH_MAX, "%s", errores.mensaje);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, datos, largo);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBX; // straight into QImage's RGBX layout
    jpeg_start_decompress(&info);
    // An image of the right size is written over; one of any other size is replaced by a new one.
    if (destino->width() != int(info.output_width) || destino->height() != int(info.output_height)) {
        *destino = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGBX8888);
        if (destino->isNull()) {
            std::snprintf(mensaje, JMSG_LENGTH_MAX, "image too large");
            jpeg_destroy_decompress(&info);
            return false;
        }
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW fila = destino->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &fila, 1);
    }
    jpeg_finish_decompress(&info);
    // The pixels were decoded, but any warning still fails the image.
    const bool limpia = errores.base.num_warnings == 0;
    if (!limpia)
        std::snprintf(mensaje, JMSG_LENGTH_MAX, "%s", errores.mensaje);
    jpeg_destroy_decompress(&info);
    return limpia;
}

} // namespace

QImage DecodificarJpeg(const QByteArray& datos, QString* error)
{
    if (datos.isEmpty()) {
        if (error)
            *error = QStringLiteral("empty JPEG data");
        return {};
    }
    QImage imagen;
    char mensaje[JMSG_LENGTH_MAX];
    if (!Decodificar(reinterpret_cast<const unsigned char*>(datos.constData()),
                     static_cast<unsigned long>(datos.size()), &imagen, mensaje)) {
        if (error)
            *error = QString::fromLocal8Bit(mensaje);
        return {};
    }
    return imagen;
}

} // namespace teclavia
