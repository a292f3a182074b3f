/*
 * Makes elliptic curve keys and X.509 certificates in memory with OpenSSL and hands them back as
 * PEM text. MakeAuthority yields the pair that MakeServerCertificate reads back in order to sign.
 * Both follow the same order: new key, NewCertificate for the basic fields, then issuer,
 * extensions, signature and PEM. The signature covers all the other fields, so nothing may be
 * changed after it. A step that fails its Check throws std::runtime_error, and the owning pointers
 * release what was made so far.
 */
#include "tools/gatewayemu/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QHostAddress>
#include <functional>
#include <memory>
#include <stdexcept>

namespace gatewayemu {

namespace {

// One deleter with an overload per OpenSSL type, so TOwned works for all three.
struct TFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};
template <class T>
using TOwned = std::unique_ptr<T, TFree>;

void Check(bool Ok, const char* What) {
    if (!Ok) throw std::runtime_error(std::string("Cannot make the test certificate: ") + What);
}

// TGatewayEmulator::Start loads the server key as an elliptic curve key, so another key type here
// needs a change there as well.
TOwned<EVP_PKEY> NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Check(key != nullptr, "key");
    return TOwned<EVP_PKEY>(key);
}

// Write gets a memory BIO and must return 1, as the PEM_write_bio functions do on success. The
// data pointer refers to the BIO's own memory, so the bytes are copied before the BIO is freed.
QByteArray Pem(const std::function<int(BIO*)>& Write) {
    TOwned<BIO> bio(BIO_new(BIO_s_mem()));
    Check(Write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, static_cast<int>(n));
}

// The context supplies the certificates that a value may refer to: "hash" is computed from the
// public key of Cert, which must therefore be set already. If OpenSSL rejects the value, the
// exception names it.
void AddExtension(X509* Cert, X509* Issuer, int Nid, const char* Value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, Issuer, Cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, Nid, Value);
    Check(ext != nullptr, Value);
    // X509_add_ext stores a copy, so the original is still ours to free; -1 appends it.
    X509_add_ext(Cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// The result is not finished: the caller still sets the issuer, adds the extensions and signs.
TOwned<X509> NewCertificate(EVP_PKEY* Key, const QString& CommonName, long Serial, int ValidFromDays, int ValidDays) {
    TOwned<X509> cert(X509_new());
    // Versions count from 0, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), Serial);
    // An hour's slack for clocks that differ a little.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), static_cast<long>(ValidFromDays) * 86400 - 3600);
    // Both ends count from now. ValidFromDays 0 and ValidDays 2 end 48 hours ahead; -3 and 2 end a
    // day ago, which makes an expired certificate.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(ValidFromDays + ValidDays) * 86400);
    X509_set_pubkey(cert.get(), Key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    const QByteArray cn = CommonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1,
                               -1, 0);
    return cert;
}

TOwned<EVP_PKEY> ReadKey(const QByteArray& Pem) {
    TOwned<BIO> bio(BIO_new_mem_buf(Pem.constData(), static_cast<int>(Pem.size())));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    Check(key != nullptr, "authority key");
    return TOwned<EVP_PKEY>(key);
}

TOwned<X509> ReadCertificate(const QByteArray& Pem) {
    TOwned<BIO> bio(BIO_new_mem_buf(Pem.constData(), static_cast<int>(Pem.size())));
    X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
    Check(cert != nullptr, "authority certificate");
    return TOwned<X509>(cert);
}

// Gives each certificate of a run its own serial, starting at 1001; authority and server share the
// counter.
long NextSerial() {
    static long serial = 1000;
    return ++serial;
}

}  // namespace

TKeyPair MakeAuthority(const QString& CommonName, int ValidDays) {
    TOwned<EVP_PKEY> key = NewKey();
    TOwned<X509> cert = NewCertificate(key.get(), CommonName, NextSerial(), 0, ValidDays);
    // Issuer and subject are the same name, and the certificate's own key signs it below: that
    // makes it self-signed.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
    AddExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
    // X509_sign returns the size of the signature, or 0 on failure, so the test is for more than 0
    // and not for 1.
    Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");
    TKeyPair pair;
    pair.CertificatePem = Pem([&](BIO* b) { return PEM_write_bio_X509(b, cert.get()); });
    pair.KeyPem = Pem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return pair;
}

TKeyPair MakeServerCertificate(const TKeyPair& Authority, const QStringList& Hosts, int ValidFromDays, int ValidDays) {
    TOwned<EVP_PKEY> caKey = ReadKey(Authority.KeyPem);
    TOwned<X509> caCert = ReadCertificate(Authority.CertificatePem);
    TOwned<EVP_PKEY> key = NewKey();
    TOwned<X509> cert =
        NewCertificate(key.get(), Hosts.value(0, "gateway"), NextSerial(), ValidFromDays, ValidDays);
    // Clients find the issuer by name, so this must equal the subject of the authority's
    // certificate.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get()));
    QStringList names;
    for (const QString& h : Hosts) names << (QHostAddress(h).isNull() ? "DNS:" : "IP:") + h;
    AddExtension(cert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), caCert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(cert.get(), caCert.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), caCert.get(), NID_subject_alt_name, names.join(',').toUtf8().constData());
    // Signed with the authority's key, not the certificate's own, which is what links it to the
    // authority.
    Check(X509_sign(cert.get(), caKey.get(), EVP_sha256()) > 0, "signature");
    TKeyPair pair;
    pair.CertificatePem = Pem([&](BIO* b) { return PEM_write_bio_X509(b, cert.get()); });
    pair.KeyPem = Pem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return pair;
}

}  // namespace gatewayemu
