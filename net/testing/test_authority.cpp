/*
 * Builds a self-signed P-256 authority in memory with OpenSSL and uses its key to sign server
 * certificates. Both kinds start from the same helper, which fills in serial, validity, key and
 * subject; the issuer and extensions are added next, and the signature comes last because it
 * covers all of them. The results leave as PEM text, while the authority's key and certificate
 * stay in the object for later issuing. A failed step that is checked throws.
 */
#include "net/testing/test_authority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace net::testing {
namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test authority: ") + what);
}

PkeyPtr NewKey() {
  PkeyPtr key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key generation");
  return key;
}

// The context gives OpenSSL both certificates, because some values are computed from them: "hash"
// digests the subject's public key, and "keyid" copies the issuer's key identifier. The subject's
// key must therefore be set before this is called.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr, "extension");
  // X509_add_ext stores a copy (at the end, for -1), so the extension is still ours to free.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

X509Ptr NewCertificate(EVP_PKEY* key, const std::string& commonName) {
  // Shared by all authorities in the process, and atomic, so no two certificates get the same
  // serial even when made on different threads.
  static std::atomic<long> serial{1};
  X509Ptr cert(X509_new());
  Check(cert != nullptr, "certificate");
  // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
  // Valid from an hour ago until a day ahead, which tolerates a small clock difference.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  return cert;
}

std::string Pem(const std::function<int(BIO*)>& write) {
  BIO* bio = BIO_new(BIO_s_mem());
  Check(bio != nullptr && write(bio) == 1, "PEM");
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  // The bytes belong to the BIO, so they are copied out before it is freed.
  std::string out(data, static_cast<size_t>(n));
  BIO_free(bio);
  return out;
}

}  // namespace

struct TestAuthority::Keys {
  PkeyPtr key;
  X509Ptr cert;
};

TestAuthority::TestAuthority(const std::string& commonName) : keys_(std::make_unique<Keys>()) {
  keys_->key = NewKey();
  keys_->cert = NewCertificate(keys_->key.get(), commonName);
  X509* c = keys_->cert.get();
  // Issuer equal to subject makes this a root, signed below with its own key.
  X509_set_issuer_name(c, X509_get_subject_name(c));
  AddExtension(c, c, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(c, c, NID_key_usage, "critical,keyCertSign,cRLSign");
  AddExtension(c, c, NID_subject_key_identifier, "hash");
  Check(X509_sign(c, keys_->key.get(), EVP_sha256()) > 0, "signing the authority");
  certificatePem_ = Pem([c](BIO* b) { return PEM_write_bio_X509(b, c); });
}

// Defined here because unique_ptr needs the complete Keys type to delete it.
TestAuthority::~TestAuthority() = default;

ServerIdentity TestAuthority::Issue(const std::vector<std::string>& dnsNames,
                                    const std::vector<std::string>& ipAddresses) const {
  PkeyPtr key = NewKey();
  X509Ptr cert = NewCertificate(key.get(), dnsNames.empty() ? "server" : dnsNames.front());
  X509* c = cert.get();
  X509_set_issuer_name(c, X509_get_subject_name(keys_->cert.get()));
  // Builds one comma-separated list: names a and b give "DNS:a,DNS:b", and an IP address then adds
  // ",IP:" and its text. With neither, the extension is left out.
  std::string alt;
  for (const std::string& n : dnsNames) alt += (alt.empty() ? "DNS:" : ",DNS:") + n;
  for (const std::string& ip : ipAddresses) alt += (alt.empty() ? "IP:" : ",IP:") + ip;
  AddExtension(c, keys_->cert.get(), NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(c, keys_->cert.get(), NID_key_usage, "critical,digitalSignature");
  AddExtension(c, keys_->cert.get(), NID_ext_key_usage, "serverAuth");
  AddExtension(c, keys_->cert.get(), NID_authority_key_identifier, "keyid:always");
  if (!alt.empty()) AddExtension(c, keys_->cert.get(), NID_subject_alt_name, alt);
  Check(X509_sign(c, keys_->key.get(), EVP_sha256()) > 0, "signing the server certificate");
  ServerIdentity out;
  out.certificatePem = Pem([c](BIO* b) { return PEM_write_bio_X509(b, c); });
  EVP_PKEY* k = key.get();
  out.privateKeyPem = Pem([k](BIO* b) {
    // No cipher and no passphrase: the key is written unencrypted, so a server can load it without
    // a prompt.
    return PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
  });
  return out;
}

}  // namespace net::testing
