/*
 * Makes short-lived certificates for TLS tests: a self-signed CA in the constructor, server
 * certificates signed by it on request, and a PEM file of the CA for clients to trust. Both kinds
 * of certificate are built by one function, and only the CA's certificate, not its key, is written
 * out. A step that fails its check throws, so the caller does not get a half-built certificate.
 */
#include "TestPki.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <stdexcept>

namespace nettest {
namespace {

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test PKI: ") + what);
}

KeyPtr NewKey() {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context lets the hash and keyid values be worked out from the subject and issuer
    // certificates.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(extension != nullptr, "extension");
    const int added = X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so this one is freed here, before the check that may throw.
    X509_EXTENSION_free(extension);
    Check(added == 1, "adding an extension");
}

// issuer == nullptr makes a self-signed certificate.
CertPtr MakeCert(const std::string& commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, bool isCa,
                 const std::string& ipSan) {
    // Counts up across all CAs in the process, because a serial number must not repeat under one
    // issuer.
    static std::atomic<long> serial{1};
    CertPtr cert(X509_new());
    Check(cert != nullptr, "X509_new");
    X509* c = cert.get();
    // The field counts from 0, so 2 means version 3, the one that allows extensions.
    Check(X509_set_version(c, 2) == 1, "version");
    Check(ASN1_INTEGER_set(X509_get_serialNumber(c), serial++) == 1, "serial");
    // Starts an hour in the past, so a small clock difference does not make the certificate not
    // yet valid.
    Check(X509_gmtime_adj(X509_getm_notBefore(c), -3600) != nullptr, "notBefore");
    Check(X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600) != nullptr, "notAfter");
    X509_NAME* name = X509_get_subject_name(c);
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1,
          "subject");
    Check(X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name) == 1, "issuer");
    Check(X509_set_pubkey(c, key) == 1, "public key");
    X509* signer = issuer ? issuer : c;
    AddExtension(c, signer, NID_subject_key_identifier, "hash");
    // Takes over the signer's subject key identifier. A self-signed certificate is its own signer,
    // so the line above has to come first.
    AddExtension(c, signer, NID_authority_key_identifier, "keyid:always");
    if (isCa) {
        AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(c, signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(c, signer, NID_ext_key_usage, "serverAuth");
        // Clients compare an IP address in the URL with this entry, not with the common name.
        AddExtension(c, signer, NID_subject_alt_name, ("IP:" + ipSan).c_str());
    }
    // The signature covers everything set above, so it comes last.
    Check(X509_sign(c, issuerKey, EVP_sha256()) > 0, "signing");
    return cert;
}

}  // namespace

TestPki::TestPki(const std::string& caName) {
    ca_.key = NewKey();
    ca_.cert = MakeCert(caName, ca_.key.get(), nullptr, ca_.key.get(), true, {});
}

Credentials TestPki::IssueServer(const std::string& ip) const {
    Credentials server;
    server.key = NewKey();
    server.cert = MakeCert(ip, server.key.get(), ca_.cert.get(), ca_.key.get(), false, ip);
    return server;
}

void TestPki::WriteCaPem(const std::string& path) const {
    BIO* file = BIO_new_file(path.c_str(), "w");
    Check(file != nullptr, "opening the PEM file");
    const int written = PEM_write_bio_X509(file, ca_.cert.get());
    BIO_free(file);
    Check(written == 1, "writing the PEM file");
}

}  // namespace nettest
