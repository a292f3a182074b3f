// Certificates for a rehearsal gateway, made when they are needed (no key is
// ever stored in the source tree): an authority of its own and a server
// certificate it signs for the host names and addresses given.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace gatewayemu {

struct TKeyPair {
    QByteArray CertificatePem;
    QByteArray KeyPem;
};

// A self-signed certificate authority named CommonName, valid from an hour
// ago for ValidDays days.
TKeyPair MakeAuthority(const QString& CommonName, int ValidDays = 2);
// A server certificate signed by Authority for Hosts: each a DNS name or an
// IP address. ValidFromDays and ValidDays place its validity around now
// (negative to make it expired).
TKeyPair MakeServerCertificate(const TKeyPair& Authority, const QStringList& Hosts, int ValidFromDays = 0,
                               int ValidDays = 2);

}  // namespace gatewayemu
