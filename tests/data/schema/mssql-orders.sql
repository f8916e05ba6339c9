create table [dbo].[Orders Copy] (
[OrderID] int not null  IDENTITY,
[LineNo] smallint not null ,
[Tiny] tinyint,
[Big] bigint,
[Flag] bit DEFAULT '1' ,
[Active] bit DEFAULT '0' ,
[Price] decimal(10,2) DEFAULT '0' ,
[Qty] decimal(18,0),
[Ratio] numeric(12,4),
[Huge] decimal(38,10),
[Amount] money DEFAULT '0' ,
[Small] smallmoney,
[Weight] float,
[Score] real,
[Code] varchar(50) DEFAULT 'N/A' ,
[Owner] varchar(100) DEFAULT 'O''Brien' ,
[Memo] varchar(5000),
[Notes] varchar(MAX),
[Title] nvarchar(100) DEFAULT '(none)' ,
[Body] nvarchar(MAX),
[Fixed] char(10),
[WFixed] nchar(10),
[Txt] text,
[NTxt] ntext,
[Doc] xml,
[Pic] image,
[Bin] varbinary(MAX),
[Hash] varbinary(16) not null ,
[Raw] binary(8),
[Created] datetime DEFAULT 'getdate()' ,
[Updated] smalldatetime DEFAULT '19000101' ,
[Day] date DEFAULT 'getdate()' ,
[At] time,
[Precise] datetime2(7),
[Guid] uniqueidentifier DEFAULT 'newid()'  not null ,
[Version] timestamp,
[Variant] sql_variant,
[Nullable] int DEFAULT 'NULL' ,
[NullText] varchar(20) DEFAULT 'NULL' ,
CONSTRAINT pk_OrdersCopy PRIMARY KEY([OrderID],[LineNo])
)
create index IX_Code on [dbo].[Orders Copy] ([Code])
create unique index UX_Guid on [dbo].[Orders Copy] ([Guid])
create unique index UX_CodeDay on [dbo].[Orders Copy] ([Code],[Day])
create index IX_Memo on [dbo].[Orders Copy] ([Memo])
create index IX_Owner on [dbo].[Orders Copy] ([Owner])
create unique index [UX-Hash] on [dbo].[Orders Copy] ([Hash])
